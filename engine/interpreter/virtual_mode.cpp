// Commands that wait for the learner or jump are refused while output goes
// to an off-screen screen.
#include "common/message_box.h"
#include "engine/engine_context.h"
#include "engine/interpreter/interpreter.h"
#include "engine/state/engine_state.h"
#include "platform/platform.h"
#include "platform/screen/screen_slots.h"

namespace lp {

void refuseInVirtualMode(EngineContext& ctx) {
  setActiveScreen(ctx.p.display, 0);
  showMessage(ctx.p, "This command cannot be used in Virtual Mode.");
  ctx.state.stopChapter = true;
}

}  // namespace lp
