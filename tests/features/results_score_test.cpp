// The score of the results screen: tenths of the questions right, halves upward.
#include <gtest/gtest.h>

#include "features/quizzes/quizzes.h"

namespace lp {
namespace {

TEST(ResultScore, RoundsHalvesUpward) {
  const struct {
    int asked, wrong, score;
  } cases[] = {
      {9, 2, 8},    // 7.8
      {4, 3, 3},    // 2.5
      {10, 3, 7},   // 7.0
      {4, 0, 10},   // all right
      {3, 3, 0},    // all wrong
      {0, 0, 0},    // nothing asked scores nothing
      {20, 1, 10},  // 9.5
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resultScore(c.asked, c.wrong), c.score) << c.asked << " " << c.wrong;
  }
}

}  // namespace
}  // namespace lp
