// The sound device: the sound library's audio subsystem (no window) pulling
// the samples of its own generator from the audio thread. The library lives
// in the devices module, loaded the first time a device is opened.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/audio/sound_generator.h"

namespace lp {

class AudioDevice {
 public:
  // Nothing when no audio output can be opened (a server, CI, no module).
  static std::unique_ptr<AudioDevice> open();
  // Silences DEVICE and leaves it open until the process ends: closing waits
  // for the library's audio thread, which nothing at the end needs.
  static void keepUntilExit(std::unique_ptr<AudioDevice> device);

  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Changes the generator between two pulls of the device.
  virtual void change(const std::function<void(SoundGenerator&)>& edit) = 0;
  // Called on the audio thread after each block with its samples, for the
  // latency benchmark; none by default.
  virtual void onBlock(std::function<void(std::span<const float>)> observer) = 0;
  // Samples in one block the device pulls.
  virtual int blockSamples() const = 0;
  // Stops the pulls; the device stays open.
  virtual void pause() = 0;

 protected:
  AudioDevice() = default;
};

}  // namespace lp
