// "#L": a line of text, "#LC" centred between two columns on a given row.
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_commands.h"
#include "engine/text/text_line.h"

namespace lp {

void runLineCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  if (takeSubLetter(s, false) == 'C') {
    int16_t left = 0;
    int16_t right = 0;
    uint8_t row = 0;
    if (!takePair(ctx, left, right)) return;
    if (!takeNumber(ctx, row)) return;
    s.cursorRow = row;
    centreLine(ctx, right - left + 1);
    s.cursorCol = static_cast<uint8_t>(left & 0xFF);
  }
  writeTextLine(ctx);
}

}  // namespace lp
