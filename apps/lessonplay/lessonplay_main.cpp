// Main routine of lessonplay: options, start-up, the run and its end.
#include "apps/lessonplay/lessonplay_main.h"

#include "apps/lessonplay/run_program.h"
#include "apps/shared/player_main.h"
#include "engine/startup/startup.h"
#include "platform/files/dos_files.h"
#include "platform/options.h"

namespace lp {

// Supplies the shared main routine with a check of the configuration name, which runs before the
// terminal is taken and not at all headless, and with the body that plays the lesson.
int lessonplayMain(const std::vector<std::string>& args, std::string_view selfPath) {
  const auto checkCommandLine = [](const PlatformOptions& options, const DosFiles& files) {
    // Without arguments the empty report lets the start go on, and front() is never called on an
    // empty list.
    return options.programArgs.empty()
               ? FailureReport{}
               : configurationStartFailure(files, options.programArgs.front());
  };
  return runPlayerMain(
      Player::Lessonplay, "CONFIGURATION[.CNF] [/S]", args, checkCommandLine,
      [&](PlayerRun& run) { return runProgram(run.p, run.options, selfPath, run.startAttr); });
}

}  // namespace lp
