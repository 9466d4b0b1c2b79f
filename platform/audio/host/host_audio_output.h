// The audio output the session opens: the sound device (in a terminal,
// unless sound is off) and the --audio-out file, fed the same changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio_output.h"

namespace lp {

class AudioDevice;

struct AudioOutputSetup {
  bool openDevice = false;             // a terminal run, sound not turned off
  bool soundOff = false;               // --no-sound: recordings are never heard
  std::optional<std::string> wavPath;  // --audio-out
  std::function<int64_t()> clockMs;    // the program's clock, for the file's tail
};

// Nothing, with ERROR set, when the --audio-out file cannot be created. A
// device that cannot be opened is not an error: sound is then silent.
std::unique_ptr<AudioOutput> openAudioOutput(const AudioOutputSetup& setup, std::string& error);

// The device behind an output made by openAudioOutput, or none.
AudioDevice* audioDeviceOf(AudioOutput& output);

}  // namespace lp
