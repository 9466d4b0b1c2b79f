// The program's normal end: the screen as the program found it.
#include "engine/engine_context.h"
#include "engine/startup/startup.h"
#include "platform/platform.h"
#include "platform/screen/screen_slots.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

void endProgram(EngineContext& ctx) {
  Display& d = ctx.p.display;
  setActiveScreen(d, 0);
  d.cursor.visible = true;
  d.textAttr = ctx.startAttr;
  clearScreen(d, ctx.startAttr);
  d.cursor.col = 1;
  d.cursor.row = 1;
}

}  // namespace lp
