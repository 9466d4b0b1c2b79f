// "#JM": the jump menu, a pick list of lines whose chosen item's action line
// jumps.
#include <string>
#include <vector>

#include "common/message_box.h"
#include "engine/answers/answers.h"
#include "engine/answers/jump_action.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "platform/toolkit/pick_list.h"

namespace lp {

namespace {

constexpr int kMaxMenuItems = 50;
constexpr size_t kMenuItemChars = 70;

void reportMenuProblem(EngineContext& ctx) {
  showMessage(ctx.p, "Error - Problem with Jump Menu.");
  ctx.state.stopChapter = true;
}

}  // namespace

void jumpMenu(EngineContext& ctx) {
  EngineState& s = ctx.state;
  int16_t col = 0;
  int16_t row = 0;
  uint8_t count = 0;
  if (!takePair(ctx, col, row) || !takeNumber(ctx, count)) return;
  if (count > kMaxMenuItems) {
    showMessage(ctx.p, "Error - Too many Items in Jump Menu.");
    s.stopChapter = true;
    return;
  }
  PickListOptions menu;
  for (int i = 0; i < count; ++i) {
    if (!readCommandLine(ctx)) {
      reportMenuProblem(ctx);
      return;
    }
    menu.items.push_back(s.currentLine.substr(0, kMenuItemChars));
  }
  // A menu without items offers nothing to choose.
  if (menu.items.empty()) return;
  menu.col = col;
  menu.row = row;
  // Only a choice leaves this menu.
  menu.escape = PickEscape::Ignore;
  flushKeys(ctx.p);
  const int chosen = runPickList(ctx.p, menu).value_or(1);
  for (int i = 0; i < chosen; ++i) {
    if (!readCommandLine(ctx)) {
      reportMenuProblem(ctx);
      return;
    }
  }
  runListJumpAction(ctx, s.currentLine);
}

}  // namespace lp
