// Commands whose handlers come with later parts of the lesson engine. The
// command table already admits them under their conditions; apart from "#F"
// they do nothing yet.
#include "engine/pending_commands.h"

#include "engine/engine_context.h"
#include "engine/state/engine_state.h"

namespace lp {

void runDrawingCommand(EngineContext&) {}
void runBoxCommand(EngineContext&) {}

void runDosCommandStore(EngineContext& ctx) {
  storeCut(ctx.state.dosCommand, ctx.state.currentLine, kDosCommandChars);
}

void runStoredScreenCommand(EngineContext&) {}
void runHighlightCommand(EngineContext&) {}
void runIncludeCommand(EngineContext&) {}
void runJumpCommand(EngineContext&) {}
void runMenuCommand(EngineContext&) {}
void runMusicCommand(EngineContext&) {}
void runQuestionCommand(EngineContext&) {}
void runScreenShowCommand(EngineContext&) {}
void runProgramCommand(EngineContext&) {}
void runMediaCommandLine(EngineContext&) {}
void runPageEndCommand(EngineContext&) {}
void runDosShellCommand(EngineContext&) {}
void runToolBarErase(EngineContext&) {}
void startVoiceSetUp(EngineContext&) {}

}  // namespace lp
