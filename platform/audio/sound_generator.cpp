// The speaker and recording generators behind every audio sink.
#include "platform/audio/sound_generator.h"

#include <algorithm>
#include <cmath>

namespace lp {

namespace {

constexpr float kToneLevel = 0.25f;
constexpr float kBitsLevel = 0.5f;
// Speech from a one-bit speaker carries little above 4 kHz; the two poles
// take off the edges' hiss, the slow average the offset of a cone held out.
constexpr double kBitsCutoffHz = 4000.0;
constexpr double kDcCutoffHz = 20.0;

float onePoleCoefficient(double cutoffHz) {
  return static_cast<float>(1.0 - std::exp(-2.0 * 3.14159265358979 * cutoffHz / kAudioRateHz));
}

}  // namespace

void SoundGenerator::speakerTone(int freqHz) {
  if (freqHz <= 0) {
    speakerSilent();
    return;
  }
  if (speaker_ != Speaker::Tone) tonePhase_ = 0.0;
  speaker_ = Speaker::Tone;
  toneStep_ = static_cast<double>(freqHz) / kAudioRateHz;
}

void SoundGenerator::speakerSilent() {
  speaker_ = Speaker::Silent;
  bits_.reset();
}

void SoundGenerator::speakerBits(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  speaker_ = Speaker::Bits;
  bits_ = std::move(bytes);
  bitPos_ = 0.0;
  lowPass1_ = lowPass2_ = dcLevel_ = 0.0f;
  if (!bits_ || bits_->empty()) speakerSilent();
}

void SoundGenerator::startRecording(std::shared_ptr<const Samples> samples) {
  recording_ = std::move(samples);
  recordingPos_ = 0;
  if (recording_ && recording_->empty()) recording_.reset();
}

void SoundGenerator::stopRecording() {
  recording_.reset();
}

float SoundGenerator::nextBitsSample() {
  // Each output sample is the share of its span the cone was out, so bits
  // shorter than a sample still count.
  const std::vector<uint8_t>& bytes = *bits_;
  const double total = static_cast<double>(bytes.size()) * 8.0;
  const double step = kSpeakerBitRateHz / kAudioRateHz;
  const double from = bitPos_;
  const double to = std::min(from + step, total);
  double out = 0.0;
  for (double at = from; at < to;) {
    const double index = std::floor(at);
    const double until = std::min(index + 1.0, to);
    const auto bit = static_cast<size_t>(index);
    if ((bytes[bit / 8] >> (7 - bit % 8)) & 1) out += until - at;
    at = until;
  }
  const double share = to > from ? out / (to - from) : 0.0;
  bitPos_ = from + step;
  if (bitPos_ >= total) speakerSilent();

  const float level = static_cast<float>(share * 2.0 - 1.0);
  const float a = onePoleCoefficient(kBitsCutoffHz);
  lowPass1_ += a * (level - lowPass1_);
  lowPass2_ += a * (lowPass1_ - lowPass2_);
  dcLevel_ += onePoleCoefficient(kDcCutoffHz) * (lowPass2_ - dcLevel_);
  return (lowPass2_ - dcLevel_) * kBitsLevel;
}

void SoundGenerator::render(std::span<float> out) {
  for (float& sample : out) {
    float mixed = 0.0f;
    if (speaker_ == Speaker::Tone) {
      mixed += tonePhase_ < 0.5 ? kToneLevel : -kToneLevel;
      tonePhase_ += toneStep_;
      tonePhase_ -= std::floor(tonePhase_);
    } else if (speaker_ == Speaker::Bits) {
      mixed += nextBitsSample();
    }
    if (recording_) {
      mixed += (*recording_)[recordingPos_];
      if (++recordingPos_ >= recording_->size()) recording_.reset();
    }
    sample = std::clamp(mixed, -1.0f, 1.0f);
  }
}

}  // namespace lp
