// "#U" runs its command line plainly, "#Z" (advanced commands only) with the
// swapping run; both through the command interpreter.
#include "engine/programs/program_commands.h"

#include "common/dos_command.h"
#include "common/file_checks.h"
#include "engine/command_handlers.h"
#include "engine/engine_context.h"
#include "engine/state/engine_state.h"

namespace lp {

void runScriptCommand(EngineContext& ctx, bool swap) {
  std::string commandLine = scriptCommandLine(ctx.state.currentLine);
  ctx.state.currentLine.clear();
  if (ctx.state.filesBesideConfig && !ctx.args.empty())
    commandLine = configDirPrefix(ctx.args.front()) + commandLine;
  if (swap) {
    runDosCommandSwapped(ctx.p, commandLine);
  } else {
    runDosCommand(ctx.p, commandLine);
  }
}

void runProgramCommand(EngineContext& ctx) {
  runScriptCommand(ctx, false);
}

void runDosShellCommand(EngineContext& ctx) {
  runScriptCommand(ctx, true);
}

}  // namespace lp
