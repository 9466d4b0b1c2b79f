// "#B": framed, filled boxes with the chapter lines that follow written
// inside them: plain or exploding ("#BN"), shadowed ("#BS"), and pop-up
// boxes that go again after a delay or a key ("#BO").
#include <cstdint>
#include <string>

#include "common/numbers.h"
#include "common/timed_wait.h"
#include "engine/chapter_reader.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_line.h"
#include "features/feature_commands.h"
#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/popup.h"

namespace lp {

namespace {

constexpr int32_t kPopupDelayMs = 60000;
constexpr uint8_t kShadowBlock = 219;

struct BoxCommand {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t style = 0;
  uint8_t kind = 0;  // "#BN", "#BO": 0 plain, 1 exploding; "#BS": the shadow's colour
  uint8_t centre = 0;
  uint8_t lines = 0;
  uint8_t attr = 0x07;
  int32_t delayMs = kPopupDelayMs;
};

// The arguments; the box's colours become the text colours. False (message
// shown, stopChapter set) on a bad number.
bool takeBoxCommand(EngineContext& ctx, BoxCommand& box) {
  EngineState& s = ctx.state;
  if (!takePair(ctx, box.x1, box.y1) || !takePair(ctx, box.x2, box.y2) ||
      !takeNumber(ctx, box.style) || !takeNumber(ctx, box.kind) || !takeNumber(ctx, box.centre) ||
      !takeNumber(ctx, box.lines) || !takeColours(ctx, s.textFg, s.textBg)) {
    return false;
  }
  box.attr = makeAttr(s.textFg, s.textBg);
  if (!s.currentLine.empty()) {
    int16_t tenths = 0;
    if (!parseNumber(ctx.p, s.currentLine, tenths)) {
      s.stopChapter = true;
      return false;
    }
    // Kept in 16 bits as the original kept it: above 327 it wraps.
    box.delayMs = static_cast<int16_t>(tenths * 100);
  }
  return true;
}

// Styles 0 to 4 are the toolkit's frames; any other code draws the frame with that character.
int frameStyle(uint8_t style) {
  return style <= 4 ? style : frameOfChar(style);
}

// The lines after the command, in the box from its second row on. False when
// the chapter ended first (its last line is not written).
bool writeBoxLines(EngineContext& ctx, const BoxCommand& box) {
  EngineState& s = ctx.state;
  s.cursorCol = static_cast<uint8_t>(box.x1 + 2);
  s.cursorRow = static_cast<uint8_t>(box.y1 + 1);
  placeHardwareCursor(ctx);
  for (int i = 0; i < box.lines; ++i) {
    readChapterLine(ctx);
    if (s.endOfChapter) {
      s.stopChapter = true;
      return false;
    }
    if (box.centre == 1) centreLine(ctx, box.x2 - box.x1 - 3);
    writeTextLine(ctx);
    if (s.stopChapter) return false;
  }
  return true;
}

void plainBox(EngineContext& ctx) {
  BoxCommand box;
  if (!takeBoxCommand(ctx, box)) return;
  if (box.kind == 0) {
    drawBox(ctx.p.display, box.x1, box.y1, box.x2, box.y2, box.attr, frameStyle(box.style));
  } else if (box.kind == 1) {
    explodeBox(ctx.p, box.x1, box.y1, box.x2, box.y2, box.attr, frameStyle(box.style));
  }
  writeBoxLines(ctx, box);
}

void shadowedBox(EngineContext& ctx) {
  BoxCommand box;
  if (!takeBoxCommand(ctx, box)) return;
  Display& d = ctx.p.display;
  drawBox(d, box.x1, box.y1, box.x2, box.y2, box.attr, frameStyle(box.style));
  // The shadow falls to the left and below.
  const uint8_t shadow = makeAttr(box.kind, 0);
  for (int row = box.y1 + 1; row <= box.y2 + 1; ++row) {
    d.out().put(box.x1 - 1, row, kShadowBlock, shadow);
  }
  for (int col = box.x1; col <= box.x2 - 2; ++col) {
    d.out().put(col, box.y2 + 1, kShadowBlock, shadow);
  }
  writeBoxLines(ctx, box);
}

void popupBox(EngineContext& ctx) {
  BoxCommand box;
  if (!takeBoxCommand(ctx, box)) return;
  flushKeyboard(ctx.p);
  ctx.p.display.cursor.col = 5;
  ctx.p.display.cursor.row = 4;
  PopupFrame frame;
  frame.col1 = box.x1;
  frame.row1 = box.y1;
  frame.col2 = box.x2;
  frame.row2 = box.y2;
  frame.attr = box.attr;
  // Styles 5 to 9 are 0 to 4 with a shadow.
  frame.shadow = box.style >= 5 && box.style <= 9;
  frame.frameStyle = frame.shadow ? box.style - 5 : frameStyle(box.style);
  frame.explode = box.kind == 1;
  // Only a window this command opened is closed at its end.
  const bool opened = (box.kind == 0 || box.kind == 1) && openPopup(ctx.p, frame);
  if (!writeBoxLines(ctx, box)) return;
  waitTimed(ctx.p, box.delayMs);
  if (opened) closePopup(ctx.p.display);
}

constexpr SubCommand kBoxes[] = {
    {'N', plainBox},
    {'S', shadowedBox, CommandCondition::OnlyExtended},
    {'O', popupBox},
};

}  // namespace

std::span<const SubCommand> boxSubCommands() {
  return kBoxes;
}

void runBoxCommand(EngineContext& ctx) {
  runSubCommandKeepingColours(ctx, kBoxes, takeSubLetter(ctx.state, false));
}

}  // namespace lp
