// The steps of the "#HM" wipe effects.
#include "engine/highlights/wipe_order.h"

#include <algorithm>
#include <utility>

#include "platform/random.h"

namespace lp {

namespace {

// Turns a wipe effect number and a rectangle into a list of steps, each a list of cells to change
// together; nothing is drawn here. wipeSteps refuses empty rectangles and then picks a builder,
// and the builders for columns and rows share their code through the axis. The only state touched
// is the random generator, and only by effect 0.
enum class Axis { Columns, Rows };

WipeStep line(Axis axis, int at, const Rect& area) {
  WipeStep step;
  if (axis == Axis::Columns) {
    for (int row = area.top; row <= area.bottom; ++row) step.push_back({at, row});
  } else {
    for (int col = area.left; col <= area.right; ++col) step.push_back({col, at});
  }
  return step;
}

WipeStep twoLines(Axis axis, int a, int b, const Rect& area) {
  WipeStep step = line(axis, a, area);
  // A middle line met from both sides is listed once.
  if (b != a) {
    const WipeStep other = line(axis, b, area);
    step.insert(step.end(), other.begin(), other.end());
  }
  return step;
}

std::vector<WipeStep> sweep(Axis axis, int first, int last, const Rect& area) {
  std::vector<WipeStep> steps;
  const int dir = first <= last ? 1 : -1;
  // The end is tested after the line is added, so both ends are included and a single line gives
  // one step: 10 to 8 gives 10, 9, 8.
  for (int at = first;; at += dir) {
    steps.push_back(line(axis, at, area));
    if (at == last) break;
  }
  return steps;
}

std::vector<WipeStep> inwards(Axis axis, int low, int high, const Rect& area) {
  std::vector<WipeStep> steps;
  for (int a = low, b = high; a <= b; ++a, --b) steps.push_back(twoLines(axis, a, b, area));
  return steps;
}

std::vector<WipeStep> outwards(Axis axis, int low, int high, const Rect& area) {
  std::vector<WipeStep> steps;
  const int size = high - low + 1;
  // The two middle lines of an even size; for an odd one the middle line and
  // the one before it. The low side then waits at its edge for the high side.
  // A single line is not widened past its edge.
  int a = std::max(low, low + size / 2 - 1);
  int b = low + size / 2;
  for (;;) {
    steps.push_back(twoLines(axis, a, b, area));
    if (b >= high) break;
    a = std::max(low, a - 1);
    ++b;
  }
  return steps;
}

std::vector<WipeStep> randomCells(const Rect& area, Random& random) {
  std::vector<Cell> cells;
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int col = area.left; col <= area.right; ++col) cells.push_back({col, row});
  }
  // Each round settles the last open place and leaves it alone afterwards. Swaps only reorder the
  // cells, so none is lost or doubled.
  for (size_t n = cells.size(); n >= 2; --n) {
    const auto j = static_cast<size_t>(random.below(static_cast<int>(n)));
    std::swap(cells[n - 1], cells[j]);
  }
  std::vector<WipeStep> steps;
  for (const Cell& c : cells) steps.push_back({c});
  return steps;
}

}  // namespace

std::vector<WipeStep> wipeSteps(int effect, const Rect& area, Random& random) {
  // The builders rely on this test: sweep would walk backwards through a reversed range, and
  // outwards adds a step before it looks at the end.
  if (area.right < area.left || area.bottom < area.top) return {};
  switch (effect) {
    case 0:
      return randomCells(area, random);
    case 1:
      return sweep(Axis::Columns, area.left, area.right, area);
    case 2:
      return sweep(Axis::Columns, area.right, area.left, area);
    case 3:
      return outwards(Axis::Columns, area.left, area.right, area);
    case 4:
      return inwards(Axis::Columns, area.left, area.right, area);
    case 5:
      return sweep(Axis::Rows, area.top, area.bottom, area);
    case 6:
      return sweep(Axis::Rows, area.bottom, area.top, area);
    case 7:
      // For rows the inward effect has the lower number; for columns it is the outward one.
      return inwards(Axis::Rows, area.top, area.bottom, area);
    case 8:
      return outwards(Axis::Rows, area.top, area.bottom, area);
    default:
      return {};
  }
}

}  // namespace lp
