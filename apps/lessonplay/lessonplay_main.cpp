// Main routine of lessonplay: options, start-up, the run and its end.
#include "apps/lessonplay/lessonplay_main.h"

#include "apps/lessonplay/run_program.h"
#include "apps/shared/player_main.h"
#include "engine/startup/startup.h"
#include "platform/files/dos_files.h"
#include "platform/options.h"
#include "platform/platform.h"

namespace lp {

namespace {

// A zip with one configuration at its top plays it when none is named; with
// more, the prompt and its picker choose, as in a folder.
PlatformOptions withSoleConfiguration(PlatformOptions options, const DosFiles& files) {
  if (!options.programArgs.empty() || !files.archive) return options;
  std::vector<std::string> found;
  for (const DirEntry& e : findFiles(files, "*.CNF")) {
    if (!e.directory) found.push_back(e.name);
  }
  if (found.size() == 1) options.programArgs.push_back(found.front());
  return options;
}

}  // namespace

int lessonplayMain(const std::vector<std::string>& args, std::string_view selfPath) {
  const auto checkCommandLine = [](const PlatformOptions& given, const DosFiles& files) {
    const PlatformOptions options = withSoleConfiguration(given, files);
    return options.programArgs.empty()
               ? FailureReport{}
               : configurationStartFailure(files, options.programArgs.front());
  };
  return runPlayerMain(Player::Lessonplay, "[DISK.ZIP] CONFIGURATION[.CNF] [/S]", args,
                       checkCommandLine, [&](PlayerRun& run) {
                         const PlatformOptions options =
                             withSoleConfiguration(run.options, run.p.files);
                         return runProgram(run.p, options, selfPath, run.startAttr);
                       });
}

}  // namespace lp
