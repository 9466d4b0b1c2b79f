// The devices module: the sound device, the recording decoder and the desktop
// window, with the libraries behind them (SDL2, libsndfile). It is a shared
// object of its own that the system's loader brings in the first time one of
// them is needed, so that a player in a terminal or headless never loads
// those libraries (and the dozens they bring) just to start.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/audio/sound_generator.h"
#include "platform/front_end.h"
#include "platform/options.h"
#include "platform/trace.h"

namespace lp {

class AudioDevice;

// What the module offers; filled by the module itself.
struct DeviceModule {
  std::unique_ptr<AudioDevice> (*openAudioDevice)();
  std::optional<Samples> (*decodeRecording)(std::span<const uint8_t> fileBytes);
  std::unique_ptr<FrontEnd> (*makeWindowFrontEnd)(const PlatformOptions& options, Trace& trace,
                                                  std::string& error);
};

// The module's one entry point, looked up by this name.
inline constexpr const char* kDeviceModuleEntry = "lp_device_module";
// Its file, found on the programs' library path (next to them in the build,
// the package's library folder once installed).
inline constexpr const char* kDeviceModuleFile = "lessonplay-devices.so";

// Loads the module once (any thread); nothing, with ERROR set, when it
// cannot be loaded.
const DeviceModule* deviceModule(std::string* error = nullptr);

// The module's side of the entry points.
std::unique_ptr<AudioDevice> openSdlAudioDevice();
std::optional<Samples> decodeWithSndfile(std::span<const uint8_t> fileBytes);

}  // namespace lp
