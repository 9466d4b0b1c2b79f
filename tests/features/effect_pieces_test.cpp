// The piece orders of the whole-screen effects, the dissolve, the region
// effects and the slides.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "features/screen_shows/effect_pieces.h"
#include "platform/random.h"
#include "platform/screen/text_screen.h"

namespace lp {
namespace {

// How often each cell of the screen is in the pieces.
std::array<int, kScreenCells> cellCounts(const std::vector<EffectPiece>& pieces) {
  std::array<int, kScreenCells> counts{};
  for (const EffectPiece& piece : pieces) {
    for (const Cell& c : piece.cells) {
      EXPECT_TRUE(TextScreen::inside(c.col, c.row)) << c.col << "," << c.row;
      if (TextScreen::inside(c.col, c.row)) ++counts[TextScreen::cellIndex(c.col, c.row)];
    }
  }
  return counts;
}

int writtenMs(const std::vector<EffectPiece>& pieces) {
  return std::accumulate(pieces.begin(), pieces.end(), 0,
                         [](int sum, const EffectPiece& p) { return sum + p.pauseMs; });
}

TEST(ScreenEffectPieces, EveryEffectCopiesEachCellExactlyOnce) {
  const struct {
    int effect;
    size_t pieces;
    int totalMs;
  } cases[] = {
      {1, 52, 780},  {2, 52, 780},  {3, 80, 800},  {4, 80, 800},  {5, 25, 1125},
      {6, 25, 1125}, {7, 40, 600},  {8, 40, 600},  {9, 13, 585},  {10, 13, 585},
      {11, 20, 500}, {12, 20, 500}, {13, 10, 350}, {14, 10, 350},
  };
  for (const auto& c : cases) {
    const std::vector<EffectPiece> pieces = screenEffectPieces(c.effect);
    EXPECT_EQ(pieces.size(), c.pieces) << c.effect;
    EXPECT_EQ(writtenMs(pieces), c.totalMs) << c.effect;
    const auto counts = cellCounts(pieces);
    for (int i = 0; i < kScreenCells; ++i) ASSERT_EQ(counts[i], 1) << c.effect << " cell " << i;
    EXPECT_STRNE(screenEffectName(c.effect), "");
  }
  for (const int other : {0, 15, 255}) {
    EXPECT_TRUE(screenEffectPieces(other).empty()) << other;
    EXPECT_STREQ(screenEffectName(other), "");
  }
}

// The columns or rows each piece covers, in order.
std::vector<std::vector<int>> lines(const std::vector<EffectPiece>& pieces, bool columns) {
  std::vector<std::vector<int>> out;
  for (const EffectPiece& piece : pieces) {
    std::vector<int> seen;
    for (const Cell& c : piece.cells) {
      const int at = columns ? c.col : c.row;
      if (std::find(seen.begin(), seen.end(), at) == seen.end()) seen.push_back(at);
    }
    out.push_back(seen);
  }
  return out;
}

TEST(ScreenEffectPieces, WipesOpeningsAndBlindsGoInTheirOrder) {
  using V = std::vector<int>;
  const auto wipeLeft = lines(screenEffectPieces(3), true);
  EXPECT_EQ(wipeLeft.front(), V{1});
  EXPECT_EQ(wipeLeft.back(), V{80});
  EXPECT_EQ(lines(screenEffectPieces(4), true).front(), V{80});
  EXPECT_EQ(lines(screenEffectPieces(5), false).front(), V{25});
  EXPECT_EQ(lines(screenEffectPieces(6), false).front(), V{1});
  const auto opening = lines(screenEffectPieces(7), true);
  EXPECT_EQ(opening.front(), (V{40, 41}));
  EXPECT_EQ(opening.back(), (V{1, 80}));
  const auto closing = lines(screenEffectPieces(8), true);
  EXPECT_EQ(closing.front(), (V{80, 1}));
  EXPECT_EQ(closing.back(), (V{41, 40}));
  const auto upward = lines(screenEffectPieces(9), false);
  EXPECT_EQ(upward.front(), (V{12, 25}));
  EXPECT_EQ(upward[11], (V{1, 14}));
  EXPECT_EQ(upward.back(), V{13});  // row 1 again, already there
  const auto downward = lines(screenEffectPieces(10), false);
  EXPECT_EQ(downward.front(), (V{1, 13}));
  EXPECT_EQ(downward.back(), V{25});  // row 13 came with the first pair
  EXPECT_EQ(lines(screenEffectPieces(11), true).front(), (V{1, 21, 41, 61}));
  EXPECT_EQ(lines(screenEffectPieces(12), true).front(), (V{20, 40, 60, 80}));
  EXPECT_EQ(lines(screenEffectPieces(13), true)[1], (V{2, 12, 22, 32, 42, 52, 62, 72}));
  EXPECT_EQ(lines(screenEffectPieces(14), true).front(), (V{10, 20, 30, 40, 50, 60, 70, 80}));
}

TEST(ScreenEffectPieces, SpiralsRunTheirRoundsSideBySide) {
  const std::vector<EffectPiece> inward = screenEffectPieces(1);
  // Round one: the top row left to right, three right columns, the bottom
  // row back, three left columns up; then the next round starts one row in.
  EXPECT_EQ(inward[0].cells.front(), (Cell{1, 1}));
  EXPECT_EQ(inward[0].cells.back(), (Cell{80, 1}));
  EXPECT_EQ(inward[1].cells.front(), (Cell{80, 2}));
  EXPECT_EQ(inward[2].cells.front(), (Cell{80 - 3, 25}));
  EXPECT_EQ(inward[3].cells.front(), (Cell{1, 24}));
  EXPECT_EQ(inward[3].pauseMs, 45);
  EXPECT_EQ(inward[4].cells.front(), (Cell{4, 2}));
  const std::vector<EffectPiece> outward = screenEffectPieces(2);
  EXPECT_EQ(outward[0].cells.front(), (Cell{34, 13}));
  EXPECT_EQ(outward[0].cells.back(), (Cell{47, 13}));
  EXPECT_EQ(outward.back().pauseMs, 45);
}

TEST(ScreenEffectPieces, TheDissolveTakesEveryCellOnceAtOneMillisecond) {
  Random random;
  random.seed(7);
  const std::vector<EffectPiece> pieces = dissolvePieces(random);
  ASSERT_EQ(pieces.size(), static_cast<size_t>(kScreenCells));
  for (const EffectPiece& p : pieces) {
    ASSERT_EQ(p.cells.size(), 1u);
    ASSERT_EQ(p.pauseMs, 1);
  }
  const auto counts = cellCounts(pieces);
  for (int i = 0; i < kScreenCells; ++i) ASSERT_EQ(counts[i], 1) << i;
  // Not the reading order.
  EXPECT_NE(pieces.front().cells.front(), (Cell{1, 1}));
}

TEST(RegionEffectPieces, PausesAndPairsFromTheMiddle) {
  Random random;
  const Rect area{21, 5, 60, 20};
  const auto pairs = regionEffectPieces(3, area, 10, random);
  ASSERT_EQ(pairs.size(), 20u);
  EXPECT_EQ(lines(pairs, true).front(), (std::vector<int>{40, 41}));
  EXPECT_EQ(lines(pairs, true).back(), (std::vector<int>{21, 60}));
  EXPECT_EQ(pairs.front().pauseMs, 10);
  // Cell by cell the pause is a tenth.
  const auto cells = regionEffectPieces(0, area, 30, random);
  EXPECT_EQ(cells.size(), 40u * 16u);
  EXPECT_EQ(cells.front().pauseMs, 3);
  EXPECT_TRUE(regionEffectPieces(9, area, 10, random).empty());
}

TEST(SlideSteps, EachDirectionGrowsFromItsEdge) {
  const Rect screen{1, 1, 80, 25};
  const auto up = slideSteps(SlideDirection::Up, screen);
  ASSERT_EQ(up.size(), 25u);
  EXPECT_EQ(up[0].from.top, 1);
  EXPECT_EQ(up[0].from.bottom, 1);
  EXPECT_EQ(up[0].toRow, 25);
  EXPECT_EQ(up[24].toRow, 1);
  EXPECT_EQ(up[0].pauseMs, 50);
  const auto down = slideSteps(SlideDirection::Down, screen);
  EXPECT_EQ(down[0].from.top, 25);
  EXPECT_EQ(down[0].toRow, 1);
  const auto left = slideSteps(SlideDirection::Left, screen);
  ASSERT_EQ(left.size(), 80u);
  EXPECT_EQ(left[0].from.right, 1);
  EXPECT_EQ(left[0].toCol, 80);
  EXPECT_EQ(left[0].pauseMs, 5);
  const auto right = slideSteps(SlideDirection::Right, Rect{11, 3, 20, 4});
  ASSERT_EQ(right.size(), 10u);
  EXPECT_EQ(right[0].from.left, 20);
  EXPECT_EQ(right[0].toCol, 11);
  EXPECT_EQ(right[9].from.left, 11);
  EXPECT_TRUE(slideSteps(SlideDirection::Up, Rect{5, 5, 4, 5}).empty());
}

}  // namespace
}  // namespace lp
