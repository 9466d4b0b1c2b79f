// The multiple-choice mode's choices: which answers are offered, their
// shuffled order, where the correct one lands, and the keys that pick one.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "quiz/modes/multiple_choice_mode.h"
#include "tests/quiz/quiz_rig.h"

namespace lp {
namespace {

// Checks how a question's answers become a list of choices and how keys pick one of them. Each
// case makes a fresh rig, so no random state, queued key or screen carries over. The first two
// tests go through layOutChoices, which returns the choices, a shuffled order of 1-based choice
// numbers and the correct answer's position in that order. The last test fills a layout by hand,
// so pickChoicePosition is checked against a known order.
ChoiceRecord question(std::array<std::string, 5> answers) {
  ChoiceRecord q;
  q.b = std::move(answers);
  return q;
}

TEST(MultipleChoiceChoices, BlankWrongAnswersAreLeftOutAndTheCorrectOneComesLast) {
  // Blank means empty or only spaces. The rule is for wrong answers alone: in the last case the
  // correct answer is itself empty and still takes the last place, after "w2".
  const struct {
    std::array<std::string, 5> answers;
    std::vector<std::string> choices;
  } cases[] = {
      {{"right", "w2", "w3", "w4", "w5"}, {"w2", "w3", "w4", "w5", "right"}},
      {{"right", "", "w3", "   ", "w5"}, {"w3", "w5", "right"}},
      {{"right", "", "", "", ""}, {"right"}},
      {{"", "w2", "", "", ""}, {"w2", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choices.size());
    test::QuizRig rig;
    const ChoiceLayout layout = layOutChoices(rig.p(), question(c.answers));
    EXPECT_EQ(layout.choices, c.choices);
  }
}

TEST(MultipleChoiceChoices, TheOrderIsAPermutationWithTheCorrectAnswerAnywhere) {
  std::set<int> correctPositions;
  // A seed gives one order, so forty of them are tried to see the correct answer land in each of
  // the three positions; the set checked after the loop collects them.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    test::QuizRig rig;
    rig.p().random.seed(seed);
    const ChoiceLayout layout = layOutChoices(rig.p(), question({"right", "w2", "", "w4", ""}));
    std::vector<int> sorted = layout.order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    // Positions and choice numbers both count from 1, hence the two subtractions. With order {1,
    // 3, 2} and correctPosition 2, shown is 3 and choices[2] is "right".
    const int shown = layout.order[static_cast<size_t>(layout.correctPosition - 1)];
    EXPECT_EQ(layout.choices[static_cast<size_t>(shown - 1)], "right");
    correctPositions.insert(layout.correctPosition);
  }
  EXPECT_EQ(correctPositions, (std::set<int>{1, 2, 3}));
}

TEST(MultipleChoiceChoices, ArrowsAndMouseMoveRoundTheLabels) {
  ChoiceLayout layout;
  layout.choices = {"one", "two", "three"};
  // Position 1 shows choice 2, "two"; position 2 shows "three"; position 3 shows "one". The
  // expected result of a pick is the position, not the choice number.
  layout.order = {2, 3, 1};
  const struct {
    const char* what;
    std::vector<int> keys;
    int chosen;
  } cases[] = {
      {"Enter on the first", {keys::kEnter}, 1},
      {"left button", {keys::kDown, keys::kLeftButton}, 2},
      {"Up from the first goes to the last", {keys::kUp, keys::kEnter}, 3},
      {"Down from the last goes to the first", {keys::kUp, keys::kDown, keys::kEnter}, 1},
      {"mouse movement", {keys::kMouseDown, keys::kMouseDown, keys::kMouseUp, keys::kEnter}, 2},
      {"other keys do nothing",
       {'b', keys::kRight, keys::kEsc, keys::kRightButton, keys::kEnter},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::QuizRig rig;
    // The keys are queued before the call, and each list ends in Enter or the left button, which
    // ends the pick.
    for (int code : c.keys) rig.fe.key(code);
    EXPECT_EQ(pickChoicePosition(rig.p(), layout), c.chosen);
    // The labels on rows 12 to 14, the chosen one highlighted; each position
    // shows the choice it holds.
    for (int pos = 1; pos <= 3; ++pos) {
      const int row = pos + 11;
      EXPECT_EQ(rig.text(6, row, 3), std::string(" ") + static_cast<char>('A' + pos - 1) + ".");
      EXPECT_EQ(rig.screen().attr(6, row), pos == c.chosen ? 0x4E : 0x70);
      EXPECT_EQ(rig.screen().attr(10, row), 0x1E);
    }
    EXPECT_EQ(rig.text(10, 12, 5), "two  ");
    EXPECT_EQ(rig.text(10, 13, 5), "three");
    EXPECT_EQ(rig.text(10, 14, 5), "one  ");
    // Row 15 would hold a fourth label; with three choices it stays blank.
    EXPECT_EQ(rig.text(6, 15, 3), "   ");
  }
}

}  // namespace
}  // namespace lp
