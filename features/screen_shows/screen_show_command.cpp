// "#S": scrolling rectangles ("#SS"), the screen slots and their effects
// ("#SK"), and copying or moving rectangles ("#SP").
#include <algorithm>
#include <cstdint>

#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "features/feature_commands.h"
#include "features/screen_shows/screen_shows.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/toolkit/screen_copy.h"

namespace lp {

namespace {

// The letter after the command picks a row of one table, and that row's handler reads its own
// arguments from the rest of the current line. The order of the take calls is therefore the order
// of the written arguments, and a failed take returns before anything is drawn. Cells are blanked
// in the current text colours.
constexpr int kSideScrollPauseMs = 150;
constexpr int kUpDownScrollPauseMs = 500;

struct Scroll {
  ScrollDirection direction;
  int pauseMs;
};

// Holds the pause used when the line gives none; the same rows supply the letters listed in
// kScrollLetters.
constexpr ArgumentLetter<Scroll> kScrolls[] = {
    {'U', {ScrollDirection::Up, kUpDownScrollPauseMs}},
    {'D', {ScrollDirection::Down, kUpDownScrollPauseMs}},
    {'L', {ScrollDirection::Left, kSideScrollPauseMs}},
    {'R', {ScrollDirection::Right, kSideScrollPauseMs}},
};

constexpr LetterArgument kScrollLetters[] = {{"direction", kLettersOf<kScrolls>}};

void scrollCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const char direction = takeSubLetter(s, false);
  ScreenRect rect;
  uint8_t steps = 0;
  if (!takeScreenRect(ctx, rect) || !takeNumber(ctx, steps)) return;
  uint8_t hundredths = 0;
  if (!s.currentLine.empty() && !takeNumber(ctx, hundredths)) return;
  // Looked up only after the numbers are taken, so an unknown letter still uses up its arguments
  // and then scrolls nothing.
  const Scroll* scroll = findArgumentLetter(kScrolls, direction);
  if (scroll == nullptr) return;
  const ScrollDirection dir = scroll->direction;
  int pauseMs = scroll->pauseMs;
  // A written 0 counts as no pause given and keeps the direction's default; 20 gives 200 ms, and
  // the byte's top value 255 gives 2550 ms.
  if (hundredths != 0) pauseMs = hundredths * 10;
  const uint8_t blank = makeAttr(s.textFg, s.textBg);
  PacedPauses pauses(ctx.p);
  for (int i = 0; i < steps; ++i) {
    scrollRect(ctx.p.display.out(), rect, dir, blank);
    pauses.pause(pauseMs);
  }
}

void copyCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const char operation = takeSubLetter(s, false);
  ScreenRect rect;
  int16_t col = 0, row = 0;
  if (!takeScreenRect(ctx, rect) || !takePair(ctx, col, row)) return;
  Display& d = ctx.p.display;
  // Source and target are both the current output screen. A letter other than C or M changes
  // nothing.
  if (operation == 'C') copyRect(d.out(), rect, d.out(), col, row);
  if (operation == 'M') moveRect(d, rect, col, row, makeAttr(s.textFg, s.textBg));
}

}  // namespace

bool takeScreenRect(EngineContext& ctx, ScreenRect& rect) {
  int16_t col1 = 0, row1 = 0, col2 = 0, row2 = 0;
  // RECT is assigned only once both pairs are read, so a failure leaves the caller's value
  // untouched.
  if (!takePair(ctx, col1, row1) || !takePair(ctx, col2, row2)) return false;
  rect = {col1, row1, col2, row2};
  return true;
}

namespace {

// The K row also carries the slot operations as a nested table.
constexpr SubCommand kScreenShows[] = {
    {'S', scrollCommand, CommandCondition::Always, nullptr, rowsOf<kScrollLetters>},
    {'K', runSlotCommand, CommandCondition::Always, slotSubCommands},
    {'P', copyCommand, CommandCondition::OnlyAdvanced},
};

}  // namespace

std::span<const SubCommand> screenShowSubCommands() {
  return kScreenShows;
}

void runScreenShowCommand(EngineContext& ctx) {
  runSubCommand(ctx, kScreenShows, takeSubLetter(ctx.state, false));
}

}  // namespace lp
