// The native front ends of a run with a person at it.
#include "platform/session/interactive_front_end.h"

#include "platform/devices/device_module.h"
#include "platform/terminal/terminal_front_end.h"

namespace lp {

std::unique_ptr<FrontEnd> makeInteractiveFrontEnd(const PlatformOptions& options, Trace& trace,
                                                  std::string& error) {
  if (!options.window) return makeTerminalFrontEnd(options, trace, error);
  // The window's library comes with the devices module.
  std::string why;
  const DeviceModule* module = deviceModule(&why);
  if (module) return module->makeWindowFrontEnd(options, trace, error);
  error = "cannot open a window: " + why;
  return nullptr;
}

}  // namespace lp
