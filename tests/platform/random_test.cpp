// The program's random numbers: a seed gives the same numbers on every
// standard library, so a headless run repeats everywhere.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/random.h"

namespace lp {
namespace {

std::vector<int> firstDraws(uint32_t seed, int n, int count) {
  Random random;
  random.seed(seed);
  std::vector<int> drawn;
  for (int i = 0; i < count; ++i) drawn.push_back(random.below(n));
  return drawn;
}

// Worked out apart from this code (mt19937 and the multiply-and-shift by
// hand); a change to the mapping shows here before it shows as other tones,
// dissolves and quiz orders in the scenario tests.
TEST(Random, TheFirstNumbersOfASeedAreFixed) {
  const struct {
    uint32_t seed;
    int n;
    std::vector<int> expected;
  } cases[] = {
      // The headless seed and the signal tones' range.
      {1, 200, {83, 199, 144, 186, 0, 25, 60, 199, 29, 47}},
      {1, 6, {2, 5, 4, 5, 0, 0, 1, 5, 0, 1}},
      {7, 1000000, {76308, 227339, 779918, 318972, 438409, 978222}},
      {1, 2147483647, {895547922, 2141438068, 1546885061, 2002651683, 245631, 275145156}},
      // A range where a quarter of the draws are drawn again: the 2nd, 4th
      // and 7th of the engine's outputs are thrown away.
      {1, 1610612736, {671660941, 1160163796, 184223, 206358867, 1609067377, 236366909}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(firstDraws(c.seed, c.n, static_cast<int>(c.expected.size())), c.expected)
        << "seed " << c.seed << ", below " << c.n;
  }
}

TEST(Random, AnEmptyRangeGivesZeroAndDrawsNothing) {
  Random random;
  random.seed(1);
  EXPECT_EQ(random.below(0), 0);
  EXPECT_EQ(random.below(-5), 0);
  EXPECT_EQ(random.below(1), 0);  // draws, but has one answer
  // The 1 drew one number; the empty ranges none.
  EXPECT_EQ(random.below(200), 199);
}

TEST(Random, EveryNumberOfASmallRangeComesUpAsOftenAsTheOthers) {
  Random random;
  random.seed(12345);
  std::vector<int> counts(7);
  const int draws = 70000;
  for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(random.below(7))];
  for (int count : counts) {
    EXPECT_NEAR(count, draws / 7, 400);
  }
}

}  // namespace
}  // namespace lp
