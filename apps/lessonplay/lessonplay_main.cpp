// Main routine of lessonplay: options, start-up, the run and its end.
#include "apps/lessonplay/lessonplay_main.h"

#include "apps/lessonplay/run_program.h"
#include "apps/shared/player_main.h"
#include "platform/options.h"

namespace lp {

int lessonplayMain(const std::vector<std::string>& args, std::string_view selfPath) {
  return runPlayerMain("lessonplay", "CONFIGURATION[.CNF] [/S]", args, [&](PlayerRun& run) {
    return runProgram(run.p, run.options, selfPath, run.startAttr);
  });
}

}  // namespace lp
