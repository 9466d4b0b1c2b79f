// The quiz player's title screen.
#include "quiz/screen/title_screen.h"

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

// Builds the screen in layers: clear everything, draw the frame, lay the title over its top
// border, then clear and perhaps shade the inside. The title has to follow the frame, whose border
// it overwrites, and textAttr is set last for the caller's own text.
constexpr uint8_t kScreenAttr = makeAttr(14, 0);
constexpr uint8_t kFrameAttr = makeAttr(15, 1);
constexpr uint8_t kInsideAttr = makeAttr(14, 1);
constexpr uint8_t kShadeAttr = makeAttr(1, 0);
constexpr uint8_t kShadeChar = 178;
constexpr int kDoubleFrame = 2;

}  // namespace

void writeFrameTitle(Platform& p, std::string_view title, int col1, int col2, int row,
                     unsigned char attr) {
  const int room = col2 - col1;
  if (room <= 0) return;
  const std::string_view cut = title.substr(0, static_cast<size_t>(room));
  // Columns count from 1: a 9-character title between 1 and 80 has room 79 and starts at 2 + 70 /
  // 2 = 37.
  const int col = col1 + 1 + (room - static_cast<int>(cut.size())) / 2;
  fastWrite(p.display, cut, col, row, attr);
}

void showTitleScreen(Platform& p, std::string_view title, bool shortForm, int pattern) {
  Display& d = p.display;
  d.textAttr = kScreenAttr;
  clearScreen(d, kScreenAttr);
  const int lastRow = shortForm ? 23 : 24;
  drawBox(d, 1, 1, kScreenCols, lastRow, kFrameAttr, kDoubleFrame);
  writeFrameTitle(p, title, 1, kScreenCols, 1, kFrameAttr);
  clearArea(d, 2, 2, kScreenCols - 1, lastRow - 1, kInsideAttr);
  if (pattern == kShadedPattern) {
    // Both loops stop one short of the border, which keeps the frame whole.
    for (int row = 2; row < lastRow; ++row)
      for (int col = 2; col < kScreenCols; ++col) d.out().put(col, row, kShadeChar, kShadeAttr);
  }
  d.textAttr = kInsideAttr;
}

}  // namespace lp
