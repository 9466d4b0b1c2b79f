// "#H": arrows, lines, filled and recoloured rectangles drawn over what is
// on the screen; nothing of them is remembered.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/command_handlers.h"
#include "engine/engine_context.h"
#include "engine/highlights/wipe_order.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "platform/clock.h"
#include "platform/platform.h"

namespace lp {

namespace {

// Each handler takes its arguments off the front of the current line, sets the colours with
// takeColours and then writes straight to the output screen. The colours must be taken before
// drawing, because currentAttr reads them back from the engine state. When an argument fails to
// parse, the argument routine sets stopChapter and the handler returns with nothing drawn. The
// sub-letter selects a handler through kHighlights; wipeRect gets its cell order from wipeSteps
// and adds the pauses and the colour.
constexpr int kWipePauseMs = 10;

uint8_t currentAttr(const EngineContext& ctx) {
  return makeAttr(ctx.state.textFg, ctx.state.textBg);
}

// The toolkit's line characters: 0 blanks, single and double lines by style,
// 5 and 10 to 255 that character code itself.
uint8_t lineChar(int style, bool vertical) {
  switch (style) {
    case 0:
      return ' ';
    case 1:
    case 6:
    case 8:
      return vertical ? 179 : 196;
    case 3:
      return vertical ? 186 : 196;
    case 4:
      return vertical ? 179 : 205;
    case 2:
    case 7:
    case 9:
      return vertical ? 186 : 205;
    default:
      return static_cast<uint8_t>(style);
  }
}

// The screen is one linear buffer: a cell past column 80 is on the next row.
void putLinear(TextScreen& s, int col, int row, uint8_t c, uint8_t attr) {
  // Columns and rows count from 1: column 81 of row 1 gives 0 * 80 + 80 = 80, which is column 1 of
  // row 2.
  s.putAt((row - 1) * kScreenCols + (col - 1), c, attr);
}

// Rectangles are kept to the screen, so that no argument can make a fill or
// a wipe run long.
Rect clipped(int left, int top, int right, int bottom) {
  // Corners are not swapped, so a rectangle beyond the right edge or given backwards comes out
  // empty: columns 85 to 90 become 85 to 80, and loops over them run no times.
  return {std::max(left, 1), std::max(top, 1), std::min(right, kScreenCols),
          std::min(bottom, kScreenRows)};
}

bool takeRect(EngineContext& ctx, Rect& area) {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  if (!takePair(ctx, left, top) || !takePair(ctx, right, bottom)) return false;
  area = clipped(left, top, right, bottom);
  return true;
}

// The arrow characters of "#HP,A" and "#HP,T", up, down, left and right.
constexpr ArgumentLetter<const char*> kArrowKinds[] = {
    {'A', "\x18\x19\x1B\x1A"},
    {'T', "\x1E\x1F\x11\x10"},
};
// The numbers index the four-character strings of kArrowKinds, so both tables must keep the same
// order.
constexpr ArgumentLetter<int> kArrowDirections[] = {{'U', 0}, {'D', 1}, {'L', 2}, {'R', 3}};
constexpr LetterArgument kArrowLetters[] = {
    {"kind of arrow", kLettersOf<kArrowKinds>},
    {"direction", kLettersOf<kArrowDirections>},
};

void drawArrow(EngineContext& ctx) {
  EngineState& s = ctx.state;
  // Both letters come off before the numbers: "A,D,10,5" leaves "10,5", and D picks index 1, the
  // second character of the A string.
  const char kind = takeSubLetter(s, false);
  const char direction = takeSubLetter(s, false);
  int16_t col = 0, row = 0;
  if (!takePair(ctx, col, row) || !takeColours(ctx, 14, 4)) return;
  const auto codes = findArgumentLetter(kArrowKinds, kind);
  const int* which = findArgumentLetter(kArrowDirections, direction);
  // Unknown letters are noticed only after the numbers and colours were taken, so a bad number
  // still stops the chapter, while a bad letter just draws nothing.
  if (codes == nullptr || which == nullptr) return;
  putLinear(ctx.p.display.out(), col, row, static_cast<uint8_t>((*codes)[*which]),
            currentAttr(ctx));
}

void drawHorizontalLine(EngineContext& ctx) {
  int16_t col1 = 0, row = 0, col2 = 0, style = 0;
  if (!takePair(ctx, col1, row) || !takePair(ctx, col2, style) || !takeColours(ctx, 15, 0)) {
    return;
  }
  // Both ends count, so columns 5 to 12 give 8 cells. The cap bounds the loop to one screenful,
  // however far apart the arguments are.
  const int length = std::min(std::abs(col2 - col1) + 1, kScreenCells);
  // Only the low byte of the style counts: 257 draws as style 1.
  const uint8_t c = lineChar(style & 0xFF, false);
  for (int i = 0; i < length; ++i) {
    putLinear(ctx.p.display.out(), col1 + i, row, c, currentAttr(ctx));
  }
}

void drawVerticalLine(EngineContext& ctx) {
  int16_t col = 0, row1 = 0, row2 = 0, style = 0;
  if (!takePair(ctx, col, row1) || !takePair(ctx, row2, style) || !takeColours(ctx, 15, 0)) {
    return;
  }
  const uint8_t c = lineChar(style & 0xFF, true);
  // The rows may come in either order and are kept to the screen: 20 and 5 draw rows 5 to 20.
  const int from = std::max<int>(std::min(row1, row2), 1);
  const int to = std::min<int>(std::max(row1, row2), kScreenRows);
  for (int row = from; row <= to; ++row) {
    putLinear(ctx.p.display.out(), col, row, c, currentAttr(ctx));
  }
}

void fillRect(EngineContext& ctx) {
  Rect area;
  uint8_t c = 0;
  if (!takeRect(ctx, area) || !takeNumber(ctx, c)) return;
  if (!takeColours(ctx, ctx.state.normalFg, ctx.state.normalBg)) return;
  TextScreen& s = ctx.p.display.out();
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int col = area.left; col <= area.right; ++col) s.put(col, row, c, currentAttr(ctx));
  }
}

void recolourRect(EngineContext& ctx) {
  Rect area;
  if (!takeRect(ctx, area)) return;
  if (!takeColours(ctx, ctx.state.normalFg, ctx.state.normalBg)) return;
  TextScreen& s = ctx.p.display.out();
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int col = area.left; col <= area.right; ++col) s.setAttr(col, row, currentAttr(ctx));
  }
}

void wipeRect(EngineContext& ctx) {
  uint8_t effect = 0;
  Rect area;
  if (!takeNumber(ctx, effect) || !takeRect(ctx, area)) return;
  if (!takeColours(ctx, ctx.state.normalFg, ctx.state.normalBg)) return;
  int pauseMs = kWipePauseMs;
  // takeColours has used up one pair, so a pause can only follow colours that were given. Its unit
  // is 10 ms: 5 waits 50 ms between steps, or 5 ms for effect 0.
  if (!ctx.state.currentLine.empty()) {
    uint8_t pause = 0;
    if (!takeNumber(ctx, pause)) return;
    pauseMs = pause * kWipePauseMs;
  }
  // Cell by cell the pause is a tenth as long.
  if (effect == 0) pauseMs /= 10;
  const uint8_t attr = currentAttr(ctx);
  bool first = true;
  for (const WipeStep& step : wipeSteps(effect, area, ctx.p.random)) {
    // The pause falls between steps, so n steps wait n - 1 times.
    if (!first) delayMs(ctx.p, pauseMs);
    first = false;
    TextScreen& s = ctx.p.display.out();
    for (const Cell& cell : step) s.setAttr(cell.col, cell.row, attr);
  }
}

constexpr SubCommand kHighlights[] = {
    {'P', drawArrow, CommandCondition::Always, nullptr, rowsOf<kArrowLetters>},
    {'H', drawHorizontalLine},
    {'V', drawVerticalLine},
    {'F', fillRect},
    {'S', recolourRect},
    {'M', wipeRect, CommandCondition::OnlyAdvanced},
};

}  // namespace

// Gives out the same table that runHighlightCommand uses, so the two cannot differ. The span stays
// valid because the table lives as long as the program.
std::span<const SubCommand> highlightSubCommands() {
  return kHighlights;
}

// A sub-letter without a comma stays on the line: a bare "F" reaches fillRect as its first
// argument, where takePair finds no comma and stops the chapter.
void runHighlightCommand(EngineContext& ctx) {
  runSubCommandKeepingColours(ctx, kHighlights, takeSubLetter(ctx.state, false));
}

}  // namespace lp
