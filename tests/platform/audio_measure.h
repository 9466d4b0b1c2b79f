// Reading back what the audio output rendered: the samples of a WAV file,
// where sound starts and ends, and its pitch from the rising zero crossings.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/host/recording_decoder.h"
#include "platform/audio/sound_generator.h"

namespace lp::test {

inline Samples decodeBytes(const std::string& bytes) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  std::optional<Samples> s = decodeRecording(std::span<const uint8_t>(data, bytes.size()));
  return s ? *s : Samples{};
}

struct Sounding {
  size_t first = 0;
  size_t end = 0;  // one past the last sample above the threshold
  bool any() const { return end > first; }
  double lengthMs() const { return static_cast<double>(end - first) * 1000.0 / kAudioRateHz; }
  double startMs() const { return static_cast<double>(first) * 1000.0 / kAudioRateHz; }
};

inline Sounding soundingSpan(const Samples& s, size_t from = 0, size_t to = SIZE_MAX,
                             float threshold = 0.02f) {
  Sounding span;
  to = std::min(to, s.size());
  bool found = false;
  for (size_t i = from; i < to; ++i) {
    if (std::fabs(s[i]) <= threshold) continue;
    if (!found) span.first = i;
    found = true;
    span.end = i + 1;
  }
  return span;
}

// The pitch over [from, to): rising zero crossings counted between the first
// and the last, interpolated within a sample.
inline double pitchHz(const Samples& s, size_t from, size_t to) {
  std::optional<double> firstAt;
  double lastAt = 0.0;
  int periods = -1;
  for (size_t i = from + 1; i < std::min(to, s.size()); ++i) {
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
      const double at = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (!firstAt) firstAt = at;
      lastAt = at;
      ++periods;
    }
  }
  if (!firstAt || periods <= 0) return 0.0;
  return periods * kAudioRateHz / (lastAt - *firstAt);
}

}  // namespace lp::test
