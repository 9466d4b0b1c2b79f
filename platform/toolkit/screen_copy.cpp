// Rectangle copies, moves and one-cell scrolls.
#include "platform/toolkit/screen_copy.h"

#include <algorithm>
#include <vector>

#include "platform/screen/display.h"

namespace lp {

namespace {

// Copies and moves pass through a buffer: takeCells reads the clipped source, and putCells writes
// it at the target. A move also blanks its source between those two steps. A scroll is a copy
// shifted by one cell, followed by blanks on the edge left behind. All three clip their rectangle
// first and stop if nothing remains.
struct SavedCell {
  uint8_t ch, attr;
};

std::vector<SavedCell> takeCells(const TextScreen& s, const ScreenRect& r) {
  std::vector<SavedCell> cells;
  for (int row = r.row1; row <= r.row2; ++row) {
    for (int col = r.col1; col <= r.col2; ++col)
      cells.push_back({s.ch(col, row), s.attr(col, row)});
  }
  return cells;
}

void putCells(TextScreen& s, const ScreenRect& r, const std::vector<SavedCell>& cells, int col,
              int row) {
  // Runs row by row as takeCells filled the buffer, so R must be the rectangle the cells were
  // taken from.
  size_t i = 0;
  for (int dr = 0; dr <= r.row2 - r.row1; ++dr) {
    for (int dc = 0; dc <= r.col2 - r.col1; ++dc, ++i) {
      s.put(col + dc, row + dr, cells[i].ch, cells[i].attr);
    }
  }
}

void blank(TextScreen& s, const ScreenRect& r, uint8_t attr) {
  for (int row = r.row1; row <= r.row2; ++row) {
    for (int col = r.col1; col <= r.col2; ++col) s.put(col, row, ' ', attr);
  }
}

}  // namespace

ScreenRect clippedToScreen(const ScreenRect& rect) {
  return {std::max(rect.col1, 1), std::max(rect.row1, 1), std::min(rect.col2, kScreenCols),
          std::min(rect.row2, kScreenRows)};
}

void copyRect(const TextScreen& from, const ScreenRect& rect, TextScreen& to, int col, int row) {
  // A source corner moved onto the screen moves the target with it.
  const ScreenRect r = clippedToScreen(rect);
  if (empty(r)) return;
  // With col1 = -1 and COL = 10, the source starts at column 1 and lands at column 12.
  putCells(to, r, takeCells(from, r), col + (r.col1 - rect.col1), row + (r.row1 - rect.row1));
}

void moveRect(Display& d, const ScreenRect& rect, int col, int row, uint8_t attr) {
  const ScreenRect r = clippedToScreen(rect);
  if (empty(r)) return;
  TextScreen& s = d.out();
  const std::vector<SavedCell> cells = takeCells(s, r);
  // Blanking must come after the read and before the write, or it would erase cells where source
  // and target overlap.
  blank(s, r, attr);
  putCells(s, r, cells, col + (r.col1 - rect.col1), row + (r.row1 - rect.row1));
}

void scrollRect(TextScreen& s, const ScreenRect& rect, ScrollDirection direction, uint8_t attr) {
  const ScreenRect r = clippedToScreen(rect);
  if (empty(r)) return;
  switch (direction) {
    case ScrollDirection::Up:
      // Rows 5 to 10 scrolled up: 6 to 10 land on 5 to 9, then row 10 is blanked. A single row
      // gives an empty copy and is just blanked.
      copyRect(s, {r.col1, r.row1 + 1, r.col2, r.row2}, s, r.col1, r.row1);
      blank(s, {r.col1, r.row2, r.col2, r.row2}, attr);
      break;
    case ScrollDirection::Down:
      copyRect(s, {r.col1, r.row1, r.col2, r.row2 - 1}, s, r.col1, r.row1 + 1);
      blank(s, {r.col1, r.row1, r.col2, r.row1}, attr);
      break;
    case ScrollDirection::Left:
      copyRect(s, {r.col1 + 1, r.row1, r.col2, r.row2}, s, r.col1, r.row1);
      blank(s, {r.col2, r.row1, r.col2, r.row2}, attr);
      break;
    case ScrollDirection::Right:
      copyRect(s, {r.col1, r.row1, r.col2 - 1, r.row2}, s, r.col1 + 1, r.row1);
      blank(s, {r.col1, r.row1, r.col1, r.row2}, attr);
      break;
  }
}

}  // namespace lp
