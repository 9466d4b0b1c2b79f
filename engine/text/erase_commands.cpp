// "#EF", "#EW", "#ES" and "#EL": clearing the screen, the page below the
// title, a rectangle or a row.
#include <string>

#include "common/numbers.h"
#include "engine/command_handlers.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_commands.h"
#include "engine/text/text_line.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

// Clears parts of the screen with the colours read from the command line. runEraseCommand takes
// the sub-letter, and the table leads to the handler, which reads the rest of currentLine. The
// full, below-title and rectangle forms keep the new text colours and move the text cursor to the
// start of their area; the row form puts the colours back and leaves the cursor alone.
uint8_t currentAttr(const EngineState& s) {
  return makeAttr(s.textFg, s.textBg);
}

void eraseFull(EngineContext& ctx) {
  EngineState& s = ctx.state;
  if (!takeColours(ctx, s.normalFg, s.normalBg)) return;
  clearScreen(ctx.p.display, currentAttr(s));
  // A full erase also sets the page colours, which "~E" in a later text line returns to.
  s.pageFg = s.textFg;
  s.pageBg = s.textBg;
  s.cursorCol = 1;
  s.cursorRow = 1;
  placeHardwareCursor(ctx);
}

void eraseBelowTitle(EngineContext& ctx) {
  EngineState& s = ctx.state;
  if (!takeColours(ctx, s.normalFg, s.normalBg)) return;
  clearArea(ctx.p.display, 1, 4, kScreenCols, kScreenRows, currentAttr(s));
  s.cursorCol = 1;
  s.cursorRow = 4;
  placeHardwareCursor(ctx);
}

void eraseRectangle(EngineContext& ctx) {
  EngineState& s = ctx.state;
  int16_t col1 = 0, row1 = 0, col2 = 0, row2 = 0;
  if (!takePair(ctx, col1, row1)) return;
  if (!takePair(ctx, col2, row2)) return;
  if (!takeColours(ctx, s.normalFg, s.normalBg)) return;
  if (col2 > kScreenCols) col2 = kScreenCols;
  // A bottom row above the top one clears nothing, but the cursor still moves: rows 5 to 3 leave
  // it on row 5.
  if (row2 >= row1) clearArea(ctx.p.display, col1, row1, col2, row2, currentAttr(s));
  s.cursorCol = static_cast<uint8_t>(col1 & 0xFF);
  s.cursorRow = static_cast<uint8_t>(row1 & 0xFF);
  placeHardwareCursor(ctx);
}

void eraseRow(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const uint8_t savedFg = s.textFg;
  const uint8_t savedBg = s.textBg;
  std::string& line = s.currentLine;
  // The row is read without a message: anything unreadable clears nothing.
  const size_t comma = line.find(',');
  // Without a comma the count is npos, so substr takes the whole line as the row, and the text
  // colours in force are used.
  const int row = digitsToNumber(std::string_view(line).substr(0, comma));
  if (comma == std::string::npos) {
    line.clear();
  } else {
    line.erase(0, comma + 1);
    if (!takeColours(ctx, s.textFg, s.textBg)) {
      setTextColours(ctx, savedFg, savedBg);
      return;
    }
  }
  if (row >= 1 && row <= kScreenRows) {
    clearArea(ctx.p.display, 1, row, kScreenCols, row, currentAttr(s));
  }
  setTextColours(ctx, savedFg, savedBg);
}

constexpr SubCommand kEraseCommands[] = {
    {'F', eraseFull},
    {'W', eraseBelowTitle},
    {'S', eraseRectangle},
    {'L', eraseRow},
    {'T', runToolBarErase, CommandCondition::OnlyExtendedOrReduced},
};

}  // namespace

std::span<const SubCommand> eraseSubCommands() {
  return kEraseCommands;
}

void runEraseCommand(EngineContext& ctx) {
  runSubCommand(ctx, kEraseCommands, takeSubLetter(ctx.state, true));
}

}  // namespace lp
