// Running the lesson: the first chapter, then what the main routine handed
// over for after it (the chapter menu).
#include "engine/engine_context.h"
#include "engine/interpreter/interpreter.h"
#include "engine/startup/startup.h"
#include "engine/state/engine_state.h"
#include "platform/platform.h"

namespace lp {

void runLesson(EngineContext& ctx) {
  EngineState& s = ctx.state;
  s.hyperButtons.assign(kMaxHyperButtons, HyperButton{});
  s.hyperButtonCount = 0;
  s.menuLoaded = false;
  s.stopChapter = false;
  s.endOfChapter = false;
  ctx.p.failure = {};
  runChapter(ctx);
  // Once a menu is loaded the lesson has started: a chapter missing later is
  // no failure of the start.
  if (s.menuLoaded) ctx.p.failure = {};
  if (ctx.afterFirstChapter != nullptr) ctx.afterFirstChapter(ctx);
  if (s.menuLoaded) ctx.p.failure = {};
  s.hyperButtons.clear();
  s.hyperButtons.shrink_to_fit();
  s.hyperButtonCount = 0;
}

}  // namespace lp
