// String writes of the text-window toolkit. The screen is one linear buffer:
// text that runs past column 80 goes on at the start of the next row, and
// nothing is written past the last cell. Output goes to the active screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen/display.h"

namespace lp {

void fastWrite(Display& d, std::string_view text, int col, int row, uint8_t attr);
// Centred between col1 and col2: a text of n < w = col2 - col1 + 1 characters
// starts at col1 + (w - n) / 2; a longer one is cut to w and starts at col1.
void writeCentred(Display& d, std::string_view text, int row, int col1, int col2, uint8_t attr);
// Fills the rectangle (clipped to the screen) with blanks in ATTR.
void clearArea(Display& d, int col1, int row1, int col2, int row2, uint8_t attr);
void clearScreen(Display& d, uint8_t attr);

}  // namespace lp
