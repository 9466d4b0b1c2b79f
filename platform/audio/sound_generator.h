// The samples of everything the players sound, made on request: the PC
// speaker (a square wave, or one-bit samples shaped by a gentle low-pass)
// and a digitized recording, mixed. Durations are counted in samples, so
// whoever pulls (the audio device, the --audio-out file) hears the same.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace lp {

inline constexpr int kAudioRateHz = 44100;
// The PC speaker player's sample rate: the timer's 1 193 182 Hz divided by 72.
inline constexpr double kSpeakerBitRateHz = 1193182.0 / 72.0;

// A recording decoded to mono samples at kAudioRateHz, between -1 and 1.
using Samples = std::vector<float>;

class SoundGenerator {
 public:
  void speakerTone(int freqHz);
  void speakerSilent();
  void speakerBits(std::shared_ptr<const std::vector<uint8_t>> bytes);
  void startRecording(std::shared_ptr<const Samples> samples);
  void stopRecording();

  // Fills OUT with the next samples and moves on by as many.
  void render(std::span<float> out);

 private:
  enum class Speaker { Silent, Tone, Bits };

  float nextBitsSample();

  Speaker speaker_ = Speaker::Silent;
  double tonePhase_ = 0.0;  // in periods, 0 to 1
  double toneStep_ = 0.0;   // periods a sample

  std::shared_ptr<const std::vector<uint8_t>> bits_;
  double bitPos_ = 0.0;  // in one-bit samples from the first
  float lowPass1_ = 0.0f;
  float lowPass2_ = 0.0f;
  float dcLevel_ = 0.0f;

  std::shared_ptr<const Samples> recording_;
  size_t recordingPos_ = 0;
};

}  // namespace lp
