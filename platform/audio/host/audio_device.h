// The sound device: SDL's audio subsystem (no window) pulling the samples
// of its own generator from the audio thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/sound_generator.h"

namespace lp {

class AudioDevice {
 public:
  // Nothing when no audio output can be opened (a server, CI).
  static std::unique_ptr<AudioDevice> open();
  ~AudioDevice();
  // Silences DEVICE and leaves it open until the process ends: closing waits
  // for the library's audio thread, which nothing at the end needs.
  static void keepUntilExit(std::unique_ptr<AudioDevice> device);
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Changes the generator between two pulls of the device.
  void change(const std::function<void(SoundGenerator&)>& edit);

  // Called on the audio thread after each block with its samples, for the
  // latency benchmark; none by default.
  void onBlock(std::function<void(std::span<const float>)> observer);

  // Samples in one block the device pulls.
  int blockSamples() const { return blockSamples_; }

 private:
  AudioDevice() = default;
  static void pull(void* user, uint8_t* stream, int len);

  uint32_t id_ = 0;
  int blockSamples_ = 0;
  SoundGenerator generator_;
  std::function<void(std::span<const float>)> observer_;
};

}  // namespace lp
