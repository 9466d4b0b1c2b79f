// A sound generator driven by the program's clock instead of a device's
// pulls: the samples up to each change's time are rendered (into a sink, or
// dropped) before the change applies. The --audio-out file is made this way,
// and so is the stand-in that a sound device opening late takes over, so that
// what was started before it came up is heard from where it has got to.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/audio/sound_generator.h"

namespace lp {

class ClockedGenerator {
 public:
  using Sink = std::function<void(std::span<const float>)>;

  // Renders up to ATMS on the program's clock into SINK (none: dropped).
  void advanceTo(int64_t atMs, const Sink& sink = {});

  template <typename Edit>
  void applyAt(int64_t atMs, const Edit& edit, const Sink& sink = {}) {
    advanceTo(atMs, sink);
    edit(generator_);
  }

  // The generator as it stands at ATMS, for a device to go on pulling.
  SoundGenerator takeAt(int64_t atMs) {
    advanceTo(atMs);
    return generator_;
  }

 private:
  SoundGenerator generator_;
  int64_t rendered_ = 0;  // samples from the clock's zero
};

}  // namespace lp
