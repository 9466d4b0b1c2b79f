// Running the lesson: the first chapter, then the chapter menu.
#include "engine/engine_context.h"
#include "engine/interpreter/interpreter.h"
#include "engine/startup/startup.h"
#include "engine/state/engine_state.h"
#include "features/chapter_menu/chapter_menu.h"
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
  if (s.menuLoaded) {
    // The lesson has started: a chapter missing later is no failure of the start.
    ctx.p.failure = {};
    showChapterMenu(ctx);
    ctx.p.failure = {};
  }
  s.hyperButtons.clear();
  s.hyperButtons.shrink_to_fit();
  s.hyperButtonCount = 0;
}

}  // namespace lp
