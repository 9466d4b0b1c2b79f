// Copying, moving and scrolling rectangles of text screens. Rectangles are
// kept to the screen: a corner outside it is moved to its edge, a target
// cell outside it is not written, and a rectangle whose corners are swapped
// is empty. Source and target may overlap.
#pragma once

#include <cstdint>

#include "platform/screen/text_screen.h"

namespace lp {

struct Display;

struct ScreenRect {
  int col1 = 1, row1 = 1, col2 = kScreenCols, row2 = kScreenRows;
  bool operator==(const ScreenRect&) const = default;
};

// RECT kept to the screen; empty() when nothing of it is on the screen.
ScreenRect clippedToScreen(const ScreenRect& rect);
constexpr bool empty(const ScreenRect& r) {
  return r.col1 > r.col2 || r.row1 > r.row2;
}

// Copies the cells of RECT of FROM so that its top-left corner lands at
// (COL, ROW) of TO; the cells are read before any is written.
void copyRect(const TextScreen& from, const ScreenRect& rect, TextScreen& to, int col, int row);
// The same within the active screen, after which the source cells that the
// copy did not cover are blanks in ATTR.
void moveRect(Display& d, const ScreenRect& rect, int col, int row, uint8_t attr);

enum class ScrollDirection { Up, Down, Left, Right };

// One step: the rectangle's contents move one cell in DIRECTION, and the
// row or column they leave becomes blanks in ATTR.
void scrollRect(TextScreen& s, const ScreenRect& rect, ScrollDirection direction, uint8_t attr);

}  // namespace lp
