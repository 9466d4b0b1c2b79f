// "#A": ready-made pictures with text from the lines that follow: big
// ("#AB") and medium ("#AM") letters, the robot with its speech box ("#AH"),
// the "REMEMBER" figure ("#AR"), the pointing hand ("#AP"), the marquee
// ("#AL") and the captioned symbol ("#AC"). The text colours are restored
// afterwards; the text cursor stays where the command left it.
#include <algorithm>

#include "engine/chapter_reader.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/lesson_settings.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_line.h"
#include "features/drawing/big_letters.h"
#include "features/drawing/stock_pictures.h"
#include "features/feature_commands.h"
#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

uint8_t textAttr(const EngineState& s) {
  return makeAttr(s.textFg, s.textBg);
}

void setTextCursor(EngineState& s, int col, int row) {
  s.cursorCol = static_cast<uint8_t>(std::clamp(col, 1, 80));
  s.cursorRow = static_cast<uint8_t>(std::clamp(row, 1, 25));
}

// How the text lines of a picture are laid out.
struct PictureText {
  int col;          // the text cursor's column
  int firstRow;     // the row of the first line with the most lines that fit
  int maxLines;     // more lines are read but not written
  int centreWidth;  // 0: written as they stand
};

// Reads N lines and writes up to the picture's limit from the row that
// centres them vertically, each centred when asked.
void writePictureText(EngineContext& ctx, const PictureText& layout, int n) {
  EngineState& s = ctx.state;
  const int shown = std::min(n, layout.maxLines);
  setTextCursor(s, layout.col, layout.firstRow + (layout.maxLines - shown) / 2);
  for (int i = 0; i < n; ++i) {
    readChapterLine(ctx);
    if (i >= shown) continue;
    if (layout.centreWidth > 0) centreLine(ctx, layout.centreWidth);
    writeTextLine(ctx);
  }
  s.currentLine.clear();
}

void drawBigLetters(EngineContext& ctx) {
  EngineState& s = ctx.state;
  uint8_t n = 0;
  if (!takeNumber(ctx, n) || !takeColours(ctx, 14, 0)) return;
  n = std::min<uint8_t>(n, 3);
  if (n == 3) {
    clearScreen(ctx.p.display, textAttr(s));
  } else {
    clearArea(ctx.p.display, 1, 4, 80, 25, textAttr(s));
  }
  for (int i = 1; i <= n; ++i) {
    readChapterLine(ctx);
    drawBigText(ctx.p.display, s.currentLine, n == 3 ? i : i + 1, textAttr(s));
  }
  s.currentLine.clear();
}

void drawMediumLetters(EngineContext& ctx) {
  EngineState& s = ctx.state;
  uint8_t n = 0;
  if (!takeNumber(ctx, n) || !takeColours(ctx, 14, 0)) return;
  n = std::min<uint8_t>(n, 5);
  clearArea(ctx.p.display, 1, 4, 80, 25, textAttr(s));
  for (int i = 1; i <= n; ++i) {
    readChapterLine(ctx);
    drawMediumText(ctx.p.display, s.currentLine, i + 1, textAttr(s));
  }
  s.currentLine.clear();
}

// "c,n" of "#AH", "#AR" and "#AP": whether to centre, and the line count.
bool takeCentreAndCount(EngineContext& ctx, bool& centre, uint8_t& n) {
  uint8_t c = 0;
  if (!takeNumber(ctx, c) || !takeNumber(ctx, n)) return false;
  centre = c == 1;
  return true;
}

void drawRobotSpeech(EngineContext& ctx) {
  Platform& p = ctx.p;
  bool centre = false;
  uint8_t n = 0;
  if (!takeCentreAndCount(ctx, centre, n)) return;
  clearArea(p.display, 1, 4, 80, 25, 0x0E);
  setTextColours(ctx, 14, 0);
  drawPicture(p.display, robotPicture(), 5, 4, 0x0E);
  explodeBox(p, 36, 6, 78, 21, 0x30, 2);
  setTextColours(ctx, 0, 3);
  writePictureText(ctx, {38, 7, 14, centre ? 38 : 0}, n);
}

void drawRememberBox(EngineContext& ctx) {
  Platform& p = ctx.p;
  bool centre = false;
  uint8_t n = 0;
  if (!takeCentreAndCount(ctx, centre, n)) return;
  clearArea(p.display, 1, 4, 80, 25, 0x0F);
  setTextColours(ctx, 15, 0);
  drawPicture(p.display, rememberFigure(), 12, 15, 0x0F);
  drawFrameOnly(p.display, 25, 10, 65, 20, 0x2F, 2);
  fastWrite(p.display, ctx.settings.textRemember, 7, 14, 0x4F);
  setTextColours(ctx, 15, 0);
  writePictureText(ctx, {27, 11, 9, centre ? 36 : 0}, n);
}

void drawPointingHand(EngineContext& ctx) {
  Platform& p = ctx.p;
  bool centre = false;
  uint8_t n = 0;
  if (!takeCentreAndCount(ctx, centre, n)) return;
  clearArea(p.display, 1, 4, 80, 25, 0x0F);
  setTextColours(ctx, 15, 0);
  drawPicture(p.display, pointingHand(), 1, 13, 0x0F);
  drawFrameOnly(p.display, 26, 8, 76, 22, 0x1E, 2);
  writePictureText(ctx, {28, 9, 13, centre ? 48 : 0}, n);
}

void drawMarquee(EngineContext& ctx) {
  EngineState& s = ctx.state;
  uint8_t n = 0;
  if (!takeNumber(ctx, n) || !takeColours(ctx, 14, 0)) return;
  clearArea(ctx.p.display, 1, 4, 80, 25, textAttr(s));
  drawPicture(ctx.p.display, marqueeFrame(), 2, 9, textAttr(s));
  writePictureText(ctx, {18, 10, 7, 42}, n);
}

void drawCaptionIcon(EngineContext& ctx) {
  EngineState& s = ctx.state;
  int16_t x = 0, y = 0;
  if (!takePair(ctx, x, y)) return;
  setTextCursor(s, x, y);
  if (!takeColours(ctx, 15, 0)) return;
  drawPicture(ctx.p.display, captionIcon(), x, y, textAttr(s));
  const int v = visibleLength(s.currentLine);
  setTextCursor(s, x - v / 2 < 0 ? 1 : x + 2 - v / 2, y - 1);
  writeTextLine(ctx);
}

constexpr SubCommand kDrawings[] = {
    {'B', drawBigLetters},  {'M', drawMediumLetters}, {'H', drawRobotSpeech},
    {'R', drawRememberBox}, {'P', drawPointingHand},  {'L', drawMarquee},
    {'C', drawCaptionIcon},
};

}  // namespace

std::span<const SubCommand> drawingSubCommands() {
  return kDrawings;
}

void runDrawingCommand(EngineContext& ctx) {
  runSubCommandKeepingColours(ctx, kDrawings, takeSubLetter(ctx.state, false));
}

}  // namespace lp
