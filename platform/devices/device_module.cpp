// The programs' side of the devices module: loading it once, and the calls
// that go through it.
#include "platform/devices/device_module.h"

#include <dlfcn.h>

#include <mutex>
#include <vector>

#include "platform/audio/host/audio_device.h"
#include "platform/audio/host/recording_decoder.h"

namespace lp {

namespace {

struct Loaded {
  const DeviceModule* module = nullptr;
  std::string error;
};

Loaded load() {
  Loaded loaded;
  // Never closed: its code and the devices it opened stay until the end.
  void* handle = ::dlopen(kDeviceModuleFile, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    loaded.error = why ? why : "the devices module cannot be loaded";
    return loaded;
  }
  using Entry = const DeviceModule* (*)();
  auto entry = reinterpret_cast<Entry>(::dlsym(handle, kDeviceModuleEntry));
  if (entry == nullptr) {
    loaded.error = std::string(kDeviceModuleFile) + " has no entry point";
    return loaded;
  }
  loaded.module = entry();
  return loaded;
}

}  // namespace

const DeviceModule* deviceModule(std::string* error) {
  static const Loaded loaded = load();
  if (loaded.module == nullptr && error != nullptr) *error = loaded.error;
  return loaded.module;
}

std::unique_ptr<AudioDevice> AudioDevice::open() {
  const DeviceModule* module = deviceModule();
  return module ? module->openAudioDevice() : nullptr;
}

void AudioDevice::keepUntilExit(std::unique_ptr<AudioDevice> device) {
  static std::mutex keptMutex;
  // Never freed, so no destructor at the process's end closes them.
  static auto* kept = new std::vector<std::unique_ptr<AudioDevice>>();
  device->pause();
  std::lock_guard lock(keptMutex);
  kept->push_back(std::move(device));
}

std::optional<Samples> decodeRecording(std::span<const uint8_t> fileBytes) {
  const DeviceModule* module = deviceModule();
  if (module == nullptr) return std::nullopt;
  return module->decodeRecording(fileBytes);
}

}  // namespace lp
