// "#W" the end of a page, "#ET" the side tool bar's erase, "#F" the stored DOS command.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"
#include "engine/state/engine_state.h"

namespace lp {

void runDosCommandStore(EngineContext& ctx) {
  storeCut(ctx.state.dosCommand, ctx.state.currentLine, kDosCommandChars);
}

void runPageEndCommand(EngineContext&) {}

void runToolBarErase(EngineContext&) {}

}  // namespace lp
