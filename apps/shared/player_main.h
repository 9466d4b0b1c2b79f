// The main routine both players share: options, --help and --version, the
// session, and the ends of a run (the error and break screens, the exit
// codes, the trace's last line, the terminal given back).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct Platform;
struct PlatformOptions;

struct PlayerRun {
  Platform& p;
  const PlatformOptions& options;
  uint8_t startAttr;  // the text attribute in effect when the program started
};

// BODY runs the program on the open platform and returns the exit code of
// its normal end; an early end leaves it as a Termination.
int runPlayerMain(std::string_view program, std::string_view programArgsHelp,
                  const std::vector<std::string>& args, const std::function<int(PlayerRun&)>& body);

// The start-up self-check of the program file: a warning in the message box
// when it was modified or cannot be read. An empty SELFPATH skips the check.
void warnIfProgramModified(Platform& p, std::string_view selfPath);

}  // namespace lp
