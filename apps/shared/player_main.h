// The main routine both players share: options, --help and --version, the
// session, and the ends of a run (the error and break screens, the exit
// codes, the trace's last line, the terminal given back).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/options.h"
#include "platform/termination.h"

namespace lp {

struct Platform;
struct DosFiles;

struct PlayerRun {
  Platform& p;
  const PlatformOptions& options;
  uint8_t startAttr;  // the text attribute in effect when the program started
};

// Why the files named on the command line cannot be played, judged before the
// terminal is taken; empty when they can.
using CommandLineCheck = std::function<FailureReport(const PlatformOptions&, const DosFiles&)>;

// BODY runs the program on the open platform and returns the exit code of
// its normal end; an early end leaves it as a Termination. With a terminal or
// a window, CHECK comes first: a file named on the command line that cannot
// be played ends the run at once with its line on standard error, as a
// command-line tool does, without taking the terminal. Headless, the run
// shows it in the message box as for a name typed at the prompt.
int runPlayerMain(Player player, std::string_view programArgsHelp,
                  const std::vector<std::string>& args, const CommandLineCheck& check,
                  const std::function<int(PlayerRun&)>& body);

// The start-up self-check of the program file: a warning in the message box
// when it was modified or cannot be read. An empty SELFPATH skips the check.
void warnIfProgramModified(Platform& p, std::string_view selfPath);

// The running program's own file, for that check. A web build's player is
// loaded by node or the browser from files it cannot stamp: none to check.
#ifdef __EMSCRIPTEN__
inline constexpr std::string_view kOwnProgramFile;
#else
inline constexpr std::string_view kOwnProgramFile = "/proc/self/exe";
#endif

}  // namespace lp
