// The order in which "#HM" recolours a rectangle: one step a column, a row,
// two of them or a single cell, by wipe effect.
#pragma once

#include <vector>

namespace lp {

class Random;

struct Cell {
  int col = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
};

struct Rect {
  int left = 1, top = 1, right = 1, bottom = 1;
};

using WipeStep = std::vector<Cell>;

// Effects: 0 every cell once in random order, 1 columns left to right, 2 right
// to left, 3 from the middle outwards, 4 from both edges inwards, 5 rows top
// to bottom, 6 bottom to top, 7 from both edges inwards, 8 from the middle
// outwards; any other value (or an empty rectangle) gives no steps.
std::vector<WipeStep> wipeSteps(int effect, const Rect& area, Random& random);

}  // namespace lp
