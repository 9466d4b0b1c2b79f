// String writes into the active screen, treated as one linear buffer.
#include "platform/toolkit/fast_write.h"

#include <algorithm>

namespace lp {

void fastWrite(Display& d, std::string_view text, int col, int row, uint8_t attr) {
  TextScreen& s = d.out();
  // Positions are taken as offsets into video memory, as the original did:
  // column 81 is column 1 of the next row.
  const int64_t start = (static_cast<int64_t>(row) - 1) * kScreenCols + (col - 1);
  for (size_t i = 0; i < text.size(); ++i) {
    const int64_t index = start + static_cast<int64_t>(i);
    if (index >= kScreenCells) break;
    if (index < 0) continue;
    s.putAt(static_cast<int>(index), static_cast<uint8_t>(text[i]), attr);
  }
}

void writeCentred(Display& d, std::string_view text, int row, int col1, int col2, uint8_t attr) {
  const int width = col2 - col1 + 1;
  if (width <= 0) return;
  const int length = static_cast<int>(std::min<size_t>(text.size(), static_cast<size_t>(width)));
  const int col = length < width ? col1 + (width - length) / 2 : col1;
  fastWrite(d, text.substr(0, static_cast<size_t>(length)), col, row, attr);
}

void clearArea(Display& d, int col1, int row1, int col2, int row2, uint8_t attr) {
  TextScreen& s = d.out();
  const int c1 = std::max(col1, 1);
  const int c2 = std::min(col2, kScreenCols);
  const int r1 = std::max(row1, 1);
  const int r2 = std::min(row2, kScreenRows);
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) s.put(c, r, ' ', attr);
  }
}

void clearScreen(Display& d, uint8_t attr) {
  d.out().fill(' ', attr);
}

}  // namespace lp
