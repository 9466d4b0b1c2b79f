// The stack of saved screen areas.
#include "platform/toolkit/saved_area.h"

#include <algorithm>
#include <utility>

namespace lp {

bool saveArea(Display& d, int col1, int row1, int col2, int row2) {
  if (d.savedAreas.size() >= static_cast<size_t>(kMaxSavedAreas)) return false;
  SavedArea area;
  area.col1 = std::max(col1, 1);
  area.row1 = std::max(row1, 1);
  area.col2 = std::min(col2, kScreenCols);
  area.row2 = std::min(row2, kScreenRows);
  area.cursor = d.cursor;
  const TextScreen& s = d.out();
  // An area wholly off the screen is still pushed, so every save has its restore.
  for (int r = area.row1; r <= area.row2; ++r) {
    for (int c = area.col1; c <= area.col2; ++c) {
      area.bytes.push_back(s.ch(c, r));
      area.bytes.push_back(s.attr(c, r));
    }
  }
  d.savedAreas.push_back(std::move(area));
  return true;
}

void restoreArea(Display& d) {
  if (d.savedAreas.empty()) return;
  const SavedArea area = std::move(d.savedAreas.back());
  d.savedAreas.pop_back();
  TextScreen& s = d.out();
  size_t i = 0;
  for (int r = area.row1; r <= area.row2; ++r) {
    for (int c = area.col1; c <= area.col2 && i + 1 < area.bytes.size(); ++c, i += 2) {
      s.put(c, r, area.bytes[i], area.bytes[i + 1]);
    }
  }
  d.cursor = area.cursor;
}

}  // namespace lp
