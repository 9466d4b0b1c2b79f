// The devices of a web build: no sound device and no recording decoder yet,
// so sound is silent there (the --audio-out file still gets the tones).
#include <memory>

#include "platform/audio/host/audio_device.h"
#include "platform/audio/host/recording_decoder.h"
#include "platform/render/png_file.h"

namespace lp {

std::unique_ptr<AudioDevice> AudioDevice::open() {
  return nullptr;
}

void AudioDevice::keepUntilExit(std::unique_ptr<AudioDevice> device) {
  device->pause();
}

std::optional<Samples> decodeRecording(std::span<const uint8_t>) {
  return std::nullopt;
}

// No PNG library is built for WebAssembly: --png-dir reports each picture
// as not written.
bool writePng(const std::string&, const RgbaImage&) {
  return false;
}

std::optional<RgbaImage> readPng(const std::string&) {
  return std::nullopt;
}

}  // namespace lp
