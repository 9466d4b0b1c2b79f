// Filled and framed boxes. Frame styles: 0 blanks, 1 single, 2 double, 3
// double vertical with single horizontal lines, 4 single vertical with double
// horizontal lines, 5 a row of upper half blocks above and a single line
// below, 6 to 9 the styles 1 to 4 with a shadow; any other value draws the
// frame with that character code.
#pragma once

#include <cstdint>

#include "platform/screen/display.h"

namespace lp {

struct Platform;

// The frame style that draws the whole frame with character C, whatever its code.
constexpr int frameOfChar(uint8_t c) {
  return 256 + c;
}

void drawBox(Display& d, int col1, int row1, int col2, int row2, uint8_t attr, int frameStyle);
// Only the frame of drawBox (styles 1 to 5 or a character code): the cells
// inside keep what they hold.
void drawFrameOnly(Display& d, int col1, int row1, int col2, int row2, uint8_t attr,
                   int frameStyle);
// Darkens the cells one column right of and one row below the box (keeping
// their characters).
void drawShadow(Display& d, int col1, int row1, int col2, int row2);
// The box grows from its centre to its full size in a few steps, then is drawn as drawBox.
void explodeBox(Platform& p, int col1, int row1, int col2, int row2, uint8_t attr, int frameStyle);

}  // namespace lp
