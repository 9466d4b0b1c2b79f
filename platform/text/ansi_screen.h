// The text a DOS console shows when a file with ANSI escape sequences is
// typed to it with the ANSI driver loaded: a pure interpreter of the bytes
// onto screen cells and the cursor.
#pragma once

#include <cstdint>
#include <span>

#include "platform/screen/text_screen.h"

namespace lp {

struct AnsiScreen {
  TextScreen screen;
  int col = 1;  // the cursor, 1-based
  int row = 1;
  uint8_t attr = 0x07;  // the colours new characters are written in
  int savedCol = 1;     // ESC[s / ESC[u
  int savedRow = 1;
  int bells = 0;  // BEL bytes met: the console would have rung the bell
};

// Interprets BYTES onto S as the console would: SGR 0,1,5,7,8, 30-37, 40-47;
// CUU, CUD, CUF, CUB, CUP, HVP; ESC[s, ESC[u; ESC[2J, ESC[K; CR, LF, BS, TAB;
// wrapping at column 80 and scrolling at the bottom. A byte 0x1A ends the file.
void drawAnsi(std::span<const uint8_t> bytes, AnsiScreen& s);

}  // namespace lp
