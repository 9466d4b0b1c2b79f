// "#Y": a text variable typed in by the learner.
#include <string>

#include "common/typed_line.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_commands.h"
#include "engine/text/text_line.h"
#include "platform/platform.h"

namespace lp {

namespace {

constexpr int kTypedChars = 30;

}  // namespace

void runTextVariableCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  uint8_t number = 0;
  if (!takeNumber(ctx, number)) return;
  // Ten variables, indexes 0 to 9; a higher number falls on the last, so 12 stores into variable
  // 9.
  if (number >= kTextVariableCount) number = kTextVariableCount - 1;
  std::string text;
  // An empty entry asks again from the same text cursor position, so the variable is left
  // unchanged until something is typed.
  while (text.empty()) {
    placeHardwareCursor(ctx);
    ctx.p.display.cursor.visible = true;
    text = typeLine(ctx.p, kTypedChars);
  }
  storeCut(s.textVariables[number], text, kTextVariableChars);
  // Only the row moves on; the column stays for the next text line.
  s.cursorRow = static_cast<uint8_t>(s.cursorRow + 1);
  ctx.p.display.cursor.visible = false;
}

}  // namespace lp
