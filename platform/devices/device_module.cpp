// The programs' side of the devices module: loading it once, and the calls
// that go through it.
#include "platform/devices/device_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstddef>

#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/host/audio_device.h"
#include "platform/audio/host/recording_decoder.h"

namespace lp {

namespace {

struct Loaded {
  const DeviceModule* module = nullptr;
  std::string error;
};

// The program's own library path (its run path, with $ORIGIN made the
// program's folder, then the system's), as the loader searches it for the
// program: the module is looked for there by full name, since a plain name
// is searched along the path of whoever calls dlopen, and a sanitizer's
// runtime that stands in for dlopen has another.
std::vector<std::string> programLibraryPath() {
  std::vector<std::string> dirs;
  void* self = ::dlopen(nullptr, RTLD_NOW);
  if (self == nullptr) return dirs;
  Dl_serinfo size{};
  if (::dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo)) {
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *info = size;
    if (::dlinfo(self, RTLD_DI_SERINFO, info) == 0) {
      for (unsigned i = 0; i < info->dls_cnt; ++i) dirs.emplace_back(info->dls_serpath[i].dls_name);
    }
  }
  ::dlclose(self);
  return dirs;
}

void* openModule() {
  for (const std::string& dir : programLibraryPath()) {
    const std::string path = (dir.empty() ? std::string(".") : dir) + "/" + kDeviceModuleFile;
    if (::access(path.c_str(), R_OK) != 0) continue;
    if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  }
  return ::dlopen(kDeviceModuleFile, RTLD_NOW | RTLD_LOCAL);
}

Loaded load() {
  Loaded loaded;
  // Never closed: its code and the devices it opened stay until the end.
  void* handle = openModule();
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
