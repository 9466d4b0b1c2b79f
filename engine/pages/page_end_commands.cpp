// "#W" the end of a page, "#ET" the side tool bar, "#F" the stored DOS command.
#include "engine/command_handlers.h"
#include "engine/engine_context.h"
#include "engine/pages/page_end.h"
#include "engine/state/engine_state.h"

namespace lp {

void runDosCommandStore(EngineContext& ctx) {
  storeCut(ctx.state.dosCommand, ctx.state.currentLine, kDosCommandChars);
}

void runPageEndCommand(EngineContext& ctx) {
  waitAtPageEnd(ctx);
}

void runToolBarErase(EngineContext& ctx) {
  drawToolBar(ctx);
}

}  // namespace lp
