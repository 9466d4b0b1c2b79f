// The voice driver's place: the host command given with --voice-driver, run
// through the shell with the driver's own arguments appended one by one.
#include "platform/programs/voice_driver.h"

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/programs/run_program.h"

namespace lp {

namespace {

// The driver's name as the players give it on their command lines.
constexpr std::string_view kDriverName = "fsspeak.exe";

}  // namespace

bool voiceDriverPresent(const Platform& p) {
  return p.audio.voiceDriverCommand.has_value() && !p.audio.voiceDriverCommand->empty();
}

int runVoiceDriver(Platform& p, std::string_view arguments) {
  if (!voiceDriverPresent(p)) return 0;
  // "$@" hands each argument over as it is, whatever characters it holds.
  std::vector<std::string> argv{"/bin/sh", "-c", *p.audio.voiceDriverCommand + " \"$@\"",
                                std::string(kDriverName)};
  size_t at = 0;
  while (at < arguments.size()) {
    const size_t blank = arguments.find(' ', at);
    const size_t end = blank == std::string_view::npos ? arguments.size() : blank;
    if (end > at) argv.emplace_back(arguments.substr(at, end - at));
    at = end + 1;
  }
  std::string traceText(kDriverName);
  if (!arguments.empty()) traceText += " " + std::string(arguments);
  const ChildResult result = runProgramWithArgs(p, argv, traceText);
  return result.started && result.exitCode >= 0 ? result.exitCode : 0;
}

}  // namespace lp
