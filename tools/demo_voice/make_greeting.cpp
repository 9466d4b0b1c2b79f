// Makes the demo tutorial's sung greeting: a short melody on a vowel-like
// voice (a buzzing source through two formant resonators), written as a WAV
// recording, so that the demo needs no downloaded samples.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/wav_file.h"

namespace {

constexpr int kRateHz = 22050;

// A two-pole resonator: the formants that make the buzz sound like a vowel.
struct Resonator {
  double a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
  Resonator(double freqHz, double bandwidthHz) {
    const double r = std::exp(-std::numbers::pi * bandwidthHz / kRateHz);
    a1 = 2 * r * std::cos(2 * std::numbers::pi * freqHz / kRateHz);
    a2 = -r * r;
    gain = 1 - r;
  }
  double step(double x) {
    const double y = gain * x + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

struct Note {
  double pitchHz;
  double seconds;
  double formant1Hz, formant2Hz;  // the vowel: "eh" then "oh" for "hel-lo"
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_greeting OUT.WAV\n");
    return 2;
  }
  const std::vector<Note> melody = {
      {392.0, 0.35, 530, 1840},                            // hel-
      {523.3, 0.70, 570, 840},                             // lo!
      {0.0, 0.15, 0, 0},        {440.0, 0.25, 530, 1840},  // wel-
      {392.0, 0.25, 730, 1090},                            // come
      {329.6, 0.80, 570, 840},                             // home
  };
  std::unique_ptr<lp::WavFile> wav = lp::WavFile::create(argv[1], kRateHz);
  if (!wav) {
    std::fprintf(stderr, "make_greeting: cannot create %s\n", argv[1]);
    return 1;
  }
  double phase = 0;
  std::vector<float> samples;
  for (const Note& note : melody) {
    const int count = static_cast<int>(note.seconds * kRateHz);
    Resonator f1(note.formant1Hz > 0 ? note.formant1Hz : 500, 90);
    Resonator f2(note.formant2Hz > 0 ? note.formant2Hz : 1500, 120);
    for (int i = 0; i < count; ++i) {
      double value = 0;
      if (note.pitchHz > 0) {
        const double t = static_cast<double>(i) / kRateHz;
        const double vibrato = 1 + 0.012 * std::sin(2 * std::numbers::pi * 5.5 * t);
        phase += note.pitchHz * vibrato / kRateHz;
        phase -= std::floor(phase);
        const double buzz = 2 * phase - 1;  // a sawtooth: rich in harmonics
        const double attack = std::min(1.0, t / 0.04);
        const double release = std::min(1.0, (note.seconds - t) / 0.08);
        value = (f1.step(buzz) + 0.5 * f2.step(buzz)) * attack * release;
      }
      samples.push_back(static_cast<float>(value));
    }
  }
  // Brought to a comfortable level: the loudest sample at 0.8 of full scale.
  float peak = 0;
  for (const float v : samples) peak = std::max(peak, std::abs(v));
  if (peak > 0) {
    for (float& v : samples) v = v / peak * 0.8f;
  }
  wav->append(samples);
  return 0;
}
