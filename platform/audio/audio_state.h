// The sound kit's part of the platform context: the output the session
// opened (none in unit tests) and the recording now playing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lp {

class AudioOutput;

struct AudioState {
  AudioOutput* output = nullptr;  // none: every sound keeps its timing, silent
  bool recordingOn = false;
  int64_t recordingEndMs = 0;
  std::optional<std::string> voiceDriverCommand;  // the host command for the voice driver
};

}  // namespace lp
