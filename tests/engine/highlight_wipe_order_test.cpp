// The order in which the wipe effects of "#HM" recolour a rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/highlights/wipe_order.h"
#include "platform/random.h"

namespace lp {
namespace {

// Each step as the columns (or rows) it covers; a step must cover whole lines.
std::vector<std::vector<int>> linesOf(const std::vector<WipeStep>& steps, const Rect& area,
                                      bool columns) {
  std::vector<std::vector<int>> lines;
  const int span = columns ? area.bottom - area.top + 1 : area.right - area.left + 1;
  for (const WipeStep& step : steps) {
    std::set<int> at;
    for (const Cell& c : step) at.insert(columns ? c.col : c.row);
    EXPECT_EQ(step.size(), at.size() * static_cast<size_t>(span)) << "a step covers whole lines";
    lines.emplace_back(at.begin(), at.end());
  }
  return lines;
}

TEST(HighlightWipeOrder, ColumnAndRowEffectsGoInTheirOrder) {
  using Lines = std::vector<std::vector<int>>;
  const Rect even{3, 2, 8, 4};  // six columns, three rows
  const Rect odd{3, 2, 7, 6};   // five columns, five rows
  const Rect four{1, 2, 1, 5};  // one column, four rows
  const struct {
    int effect;
    Rect area;
    bool columns;
    Lines expected;
  } cases[] = {
      {1, even, true, {{3}, {4}, {5}, {6}, {7}, {8}}},
      {2, even, true, {{8}, {7}, {6}, {5}, {4}, {3}}},
      {3, even, true, {{5, 6}, {4, 7}, {3, 8}}},
      // Odd width: the middle column and the one left of it; the left side
      // then stays on the edge until the right side gets there.
      {3, odd, true, {{4, 5}, {3, 6}, {3, 7}}},
      {3, four, true, {{1}}},
      {4, even, true, {{3, 8}, {4, 7}, {5, 6}}},
      {4, odd, true, {{3, 7}, {4, 6}, {5}}},
      {5, even, false, {{2}, {3}, {4}}},
      {6, even, false, {{4}, {3}, {2}}},
      {7, odd, false, {{2, 6}, {3, 5}, {4}}},
      {8, four, false, {{3, 4}, {2, 5}}},
      {8, odd, false, {{3, 4}, {2, 5}, {2, 6}}},
  };
  for (const auto& c : cases) {
    Random random;
    const auto steps = wipeSteps(c.effect, c.area, random);
    EXPECT_EQ(linesOf(steps, c.area, c.columns), c.expected) << "effect " << c.effect;
  }
}

TEST(HighlightWipeOrder, RandomEffectRecoloursEachCellOnceInShuffledOrder) {
  const Rect area{11, 6, 20, 10};  // 10 x 5
  Random random;
  random.seed(7);
  const auto steps = wipeSteps(0, area, random);
  std::vector<Cell> order;
  for (const WipeStep& step : steps) {
    ASSERT_EQ(step.size(), 1u);
    order.push_back(step.front());
  }
  std::vector<Cell> rowByRow;
  for (int row = 6; row <= 10; ++row) {
    for (int col = 11; col <= 20; ++col) rowByRow.push_back({col, row});
  }
  EXPECT_NE(order, rowByRow);
  const auto byPlace = [](const Cell& a, const Cell& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  };
  std::sort(order.begin(), order.end(), byPlace);
  EXPECT_EQ(order, rowByRow);
}

TEST(HighlightWipeOrder, UnknownEffectsAndEmptyRectanglesDoNothing) {
  Random random;
  EXPECT_TRUE(wipeSteps(9, {1, 1, 5, 5}, random).empty());
  EXPECT_TRUE(wipeSteps(255, {1, 1, 5, 5}, random).empty());
  for (int effect = 0; effect <= 8; ++effect) {
    EXPECT_TRUE(wipeSteps(effect, {6, 1, 5, 5}, random).empty()) << effect;
    EXPECT_TRUE(wipeSteps(effect, {1, 6, 5, 5}, random).empty()) << effect;
  }
}

}  // namespace
}  // namespace lp
