// The terminal front end's translations that need no terminal: attribute
// bytes to terminal colours, typed characters to key codes, and terminal
// cells to cells of the centred 80x25 screen.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/front_end.h"

namespace lp {

enum class ColourDepth { Mono, Basic8, Basic16, Xterm256 };

ColourDepth colourDepthFor(bool hasColours, int colourCount);

// The terminal's colour numbers for one attribute byte (the blink bit aside).
// Mono leaves the colours at -1 and says it with bold and reverse only.
struct TerminalColours {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const TerminalColours&) const = default;
};
TerminalColours terminalColours(uint8_t attr, ColourDepth depth);

// The xterm-256 entry (16..255) nearest to RGB (0xRRGGBB).
int nearestXterm256(uint32_t rgb);

// The event for one typed character: Ctrl-C is the user's break, CR and LF are
// Enter, DEL is Backspace, other characters become typed characters with their
// code page 437 code (nothing when there is none, and for a zero).
std::optional<InputEvent> eventForTypedChar(char32_t ch);
// The key code of Alt with CH typed after Esc, when CH is a letter.
std::optional<int> altKeyFor(char32_t ch);

// Where the 80x25 screen sits in a terminal of the given size (0-based offsets).
struct ScreenPlacement {
  bool fits = false;
  int originCol = 0;
  int originRow = 0;
};
ScreenPlacement placeScreen(int terminalCols, int terminalRows);

struct Cell {
  int col = 1;
  int row = 1;
  bool operator==(const Cell&) const = default;
};
// The 1-based screen cell under terminal position (x, y), 0-based; nothing
// outside the screen.
std::optional<Cell> cellUnder(const ScreenPlacement& placement, int x, int y);
// The same, pulled onto the nearest edge cell when outside.
Cell nearestCell(const ScreenPlacement& placement, int x, int y);

// The mouse movement code for a move by (dCol, dRow), by its larger component
// (vertical on a tie, cells being taller than wide); 0 when there is no move.
int movementCode(int dCol, int dRow);

}  // namespace lp
