// Filled and framed boxes, their shadows and the exploding box.
#include "platform/toolkit/box.h"

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

// Frame characters in code page 437.
struct Frame {
  // The order of the members matters: frameFor fills them by position, with side as the left edge
  // and rightSide last.
  uint8_t topLeft, top, topRight, side, bottomLeft, bottom, bottomRight;
  uint8_t rightSide;
};

// Styles 1 to 5 name a line pattern; any other value is cut to its low byte and used for all eight
// parts. This is how frameOfChar(3) = 259 draws with character 3 instead of picking style 3.
Frame frameFor(int style) {
  switch (style) {
    case 1:
      return {218, 196, 191, 179, 192, 196, 217, 179};
    case 2:
      return {201, 205, 187, 186, 200, 205, 188, 186};
    case 3:
      return {214, 196, 183, 186, 211, 196, 189, 186};
    case 4:
      return {213, 205, 184, 179, 212, 205, 190, 179};
    case 5:
      // Half blocks above, a single line below, no sides: a raised panel.
      return {223, 223, 223, ' ', 196, 196, 196, ' '};
    default: {
      const auto c = static_cast<uint8_t>(style);
      return {c, c, c, c, c, c, c, c};
    }
  }
}

void drawFrame(TextScreen& s, int col1, int row1, int col2, int row2, uint8_t attr,
               const Frame& f) {
  for (int c = col1 + 1; c < col2; ++c) {
    s.put(c, row1, f.top, attr);
    s.put(c, row2, f.bottom, attr);
  }
  for (int r = row1 + 1; r < row2; ++r) {
    s.put(col1, r, f.side, attr);
    s.put(col2, r, f.rightSide, attr);
  }
  // The corners go last and the right and bottom ones win, which decides what shows when the box
  // is one column or one row in size.
  s.put(col1, row1, f.topLeft, attr);
  s.put(col2, row1, f.topRight, attr);
  s.put(col1, row2, f.bottomLeft, attr);
  s.put(col2, row2, f.bottomRight, attr);
}

}  // namespace

void drawBox(Display& d, int col1, int row1, int col2, int row2, uint8_t attr, int frameStyle) {
  if (col1 > col2 || row1 > row2) return;
  clearArea(d, col1, row1, col2, row2, attr);
  const bool shadow = frameStyle >= 6 && frameStyle <= 9;
  // A shadow style is its plain style plus 5, so 8 draws frame 3. The shadow cells lie outside the
  // rectangle that was cleared.
  const int style = shadow ? frameStyle - 5 : frameStyle;
  if (style != 0) drawFrame(d.out(), col1, row1, col2, row2, attr, frameFor(style));
  if (shadow) drawShadow(d, col1, row1, col2, row2);
}

void drawFrameOnly(Display& d, int col1, int row1, int col2, int row2, uint8_t attr,
                   int frameStyle) {
  if (col1 > col2 || row1 > row2 || frameStyle == 0) return;
  drawFrame(d.out(), col1, row1, col2, row2, attr, frameFor(frameStyle));
}

void drawShadow(Display& d, int col1, int row1, int col2, int row2) {
  constexpr uint8_t kShadowAttr = 0x08;
  TextScreen& s = d.out();
  // Starting one row down and one column in gives the offset look. A box in columns 10 to 20 and
  // rows 5 to 8 darkens column 21 in rows 6 to 9 and row 9 in columns 11 to 21.
  for (int r = row1 + 1; r <= row2 + 1; ++r) s.setAttr(col2 + 1, r, kShadowAttr);
  for (int c = col1 + 1; c <= col2 + 1; ++c) s.setAttr(c, row2 + 1, kShadowAttr);
}

void explodeBox(Platform& p, int col1, int row1, int col2, int row2, uint8_t attr, int frameStyle) {
  constexpr int kSteps = 6;
  constexpr int kStepDelayMs = 10;
  if (col1 > col2 || row1 > row2) return;
  // The growing boxes are drawn without a shadow; only the full box gets one.
  const int stepStyle = frameStyle >= 6 && frameStyle <= 9 ? frameStyle - 5 : frameStyle;
  const int midCol = (col1 + col2) / 2;
  const int midRow = (row1 + row2) / 2;
  PacedPauses pauses(p);
  // Dividing by kSteps + 1 stops the last step short of full size, which the final drawBox
  // supplies. For columns 10 to 30 the middle is 20: step 1 spans 19 to 21, step 6 spans 12 to 28.
  // No step is smaller than the one before, so each box covers the last and nothing needs
  // restoring.
  for (int step = 1; step <= kSteps; ++step) {
    const int c1 = midCol - (midCol - col1) * step / (kSteps + 1);
    const int c2 = midCol + (col2 - midCol) * step / (kSteps + 1);
    const int r1 = midRow - (midRow - row1) * step / (kSteps + 1);
    const int r2 = midRow + (row2 - midRow) * step / (kSteps + 1);
    drawBox(p.display, c1, r1, c2, r2, attr, stepStyle);
    pauses.pause(kStepDelayMs);
  }
  drawBox(p.display, col1, row1, col2, row2, attr, frameStyle);
}

}  // namespace lp
