// The devices module's entry point: the one symbol it shows the programs.
#include "platform/audio/host/audio_device.h"
#include "platform/devices/device_module.h"
#include "platform/window/window_front_end.h"

extern "C" __attribute__((visibility("default"))) const lp::DeviceModule* lp_device_module() {
  static const lp::DeviceModule module{&lp::openSdlAudioDevice, &lp::decodeWithSndfile,
                                       &lp::makeWindowFrontEnd};
  return &module;
}
