// The matching quiz's pages: the plan of page sizes, the keys of a matching
// step, Enter on a matched question, the score of a page and its menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/termination.h"
#include "quiz/modes/quiz_mode_page.h"
#include "quiz/run/run_setup.h"
#include "tests/quiz/quiz_rig.h"

namespace lp {
namespace {

constexpr uint8_t kChosenAttr = makeAttr(129, 7);
constexpr uint8_t kMatchedAttr = makeAttr(1, 7);
constexpr uint8_t kHighlightAttr = makeAttr(14, 4);

TEST(QuizPagePlan, PagesNeverFallBelowFourPastEight) {
  const struct {
    int chosen;
    std::vector<int> pages;
  } cases[] = {
      {2, {2}},
      {5, {5}},
      {8, {8}},
      {9, {5, 4}},
      {10, {5, 5}},
      {11, {6, 5}},
      {12, {6, 6}},
      {13, {7, 6}},
      {14, {7, 7}},
      {15, {8, 7}},
      {16, {8, 8}},
      {17, {8, 5, 4}},
      {23, {8, 8, 7}},
      {24, {8, 8, 8}},
      {25, {8, 8, 5, 4}},
      {30, {8, 8, 7, 7}},
      {100, std::vector<int>{8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 6, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(quizPagePlan(c.chosen), c.pages);
  }
}

std::vector<QuizRecord> numberedQuestions(int n) {
  std::vector<QuizRecord> q;
  for (int k = 1; k <= n; ++k)
    q.push_back({"question " + std::to_string(k), "answer " + std::to_string(k), 0});
  return q;
}

// Plays a page of N numbered questions with the keys queued; true when the
// page came to its end (false when the keys ran out first).
struct PageRun {
  test::QuizRig rig;
  RunState run;
  bool finished = false;

  PageRun(int n, const std::vector<int>& keyCodes, int chosen = 0) {
    run.chosen = chosen > 0 ? chosen : n;
    for (int code : keyCodes) rig.fe.key(code);
    const std::vector<QuizRecord> questions = numberedQuestions(n);
    try {
      playQuizPage(rig.p(), "Capitals", questions, run);
      finished = true;
    } catch (const Termination&) {
    }
  }
  const TextScreen& screen() const { return *rig.fe.lastScreen; }
  // The upper item whose question text stands in ATTR, 0 for none.
  int upperItemIn(uint8_t attr, int n) const {
    for (int i = 1; i <= n; ++i)
      if (screen().attr(14, i + 2) == attr) return i;
    return 0;
  }
  int lowerHighlighted(int n) const {
    for (int i = 1; i <= n; ++i)
      if (screen().attr(11, i + 10) == kHighlightAttr) return i;
    return 0;
  }
};

// The page's answer positions as the learner sees them: position a shows the
// answer of question answerOf[a - 1]. The same seed deals the same order.
std::vector<int> dealtOrder(int n) {
  PageRun probe(n, {});
  std::vector<int> order;
  for (int a = 1; a <= n; ++a) {
    const std::string text = probe.rig.text(14, a + 10, 9);
    EXPECT_EQ(text.substr(0, 7), "answer ");
    order.push_back(text[7] - '0');
  }
  return order;
}

// Keys that match the questions 1 to n in turn to the answer positions
// given: Enter on the question just matched moves on to the next one.
std::vector<int> matchKeys(const std::vector<int>& positions) {
  std::vector<int> codes;
  for (size_t q = 0; q < positions.size(); ++q) {
    if (q > 0) codes.push_back(keys::kEnter);
    codes.push_back(keys::kEnter);
    for (int a = 1; a < positions[q]; ++a) codes.push_back(keys::kDown);
    codes.push_back(keys::kEnter);
  }
  return codes;
}

int positionOf(const std::vector<int>& order, int question) {
  for (size_t a = 0; a < order.size(); ++a)
    if (order[a] == question) return static_cast<int>(a) + 1;
  return 0;
}

TEST(QuizPage, ScreenShowsTheQuestionsAndEveryAnswerOnce) {
  PageRun page(3, {});
  const TextScreen& s = page.screen();
  for (int i = 1; i <= 3; ++i) {
    const std::string label = std::string(" ") + static_cast<char>('A' + i - 1) + ".";
    EXPECT_EQ(page.rig.text(10, i + 2, 3), label);
    EXPECT_EQ(page.rig.text(10, i + 10, 3), label);
    EXPECT_EQ(page.rig.text(14, i + 2, 10), "question " + std::to_string(i));
    EXPECT_EQ(s.attr(14, i + 2), makeAttr(0, 7));
    EXPECT_EQ(s.attr(14, i + 10), makeAttr(7, 0));
  }
  // No fourth item on a page of three.
  EXPECT_EQ(page.rig.text(10, 6, 3), "   ");
  EXPECT_EQ(page.rig.text(10, 14, 3), "   ");
  // The first question waits highlighted; the others' labels are grey on black.
  EXPECT_EQ(s.attr(11, 3), kHighlightAttr);
  EXPECT_EQ(s.attr(11, 4), makeAttr(7, 0));
  EXPECT_EQ(page.rig.text(5, 24, 32), "Use Arrow keys or Mouse to move.");
  EXPECT_EQ(s.attr(5, 25), makeAttr(0, 3));
  std::vector<int> order = dealtOrder(3);
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(QuizPage, KeysMoveTheQuestionHighlight) {
  using namespace keys;
  const struct {
    const char* name;
    std::vector<int> codes;
    int chosen;
  } cases[] = {
      {"enter at once", {kEnter}, 1},
      {"up from the first goes round", {kUp, kEnter}, 3},
      {"down past the last goes round", {kDown, kDown, kDown, kEnter}, 1},
      {"mouse moves", {kMouseDown, kMouseDown, kMouseUp, kLeftButton}, 2},
      {"other keys do nothing", {'x', kLeft, kRight, kEsc, kDown, kEnter}, 2},
      {"enter on a matched question moves down", {kEnter, kEnter, kEnter, kEnter}, 2},
      {"from the last matched one to the first", {kUp, kEnter, kEnter, kEnter, kEnter}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PageRun page(3, c.codes);
    ASSERT_FALSE(page.finished);
    EXPECT_EQ(page.upperItemIn(kChosenAttr, 3), c.chosen);
    // While an answer is chosen no question label is highlighted.
    for (int i = 1; i <= 3; ++i) EXPECT_NE(page.screen().attr(11, i + 2), kHighlightAttr);
  }
}

TEST(QuizPage, KeysMoveTheAnswerHighlight) {
  using namespace keys;
  const struct {
    std::vector<int> codes;
    int highlighted;
  } cases[] = {
      {{kEnter}, 1},
      {{kEnter, kUp}, 4},
      {{kEnter, kDown, kDown, kDown, kDown}, 1},
      {{kEnter, kMouseDown, kMouseDown, kMouseUp}, 2},
      {{kEnter, kDown, 'a', kRight, kEsc}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.highlighted);
    PageRun page(4, c.codes);
    EXPECT_EQ(page.lowerHighlighted(4), c.highlighted);
  }
}

TEST(QuizPage, RightMatchesScoreAndEveryQuestionEndsMatched) {
  const std::vector<int> order = dealtOrder(3);
  const int right1 = positionOf(order, 1), right2 = positionOf(order, 2),
            right3 = positionOf(order, 3);
  const struct {
    const char* name;
    std::vector<int> positions;  // per question 1 to 3
    int score;
  } cases[] = {
      {"all right", {right1, right2, right3}, 3},
      {"first and second swapped", {right2, right1, right3}, 1},
      {"one answer for all", {right2, right2, right2}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> codes = matchKeys(c.positions);
    codes.push_back(keys::kEnter);  // "Continue"
    PageRun page(3, codes);
    ASSERT_TRUE(page.finished);
    EXPECT_EQ(page.run.score, c.score);
    EXPECT_TRUE(page.run.keepGoing);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(page.screen().attr(14, i + 2), kMatchedAttr);
    // The bar of score out of 3: only the full score fills the 49 cells.
    EXPECT_EQ(page.screen().ch(66, 20) == 219, c.score == 3);
    EXPECT_EQ(page.screen().ch(18, 20), 219);
  }
}

TEST(QuizPage, ScoreAddsToTheRunsAndTheBarCountsTheWholeRun) {
  const std::vector<int> order = dealtOrder(2);
  std::vector<int> codes = matchKeys({positionOf(order, 1), positionOf(order, 2)});
  codes.push_back(keys::kEnter);
  PageRun page(2, codes, 10);
  ASSERT_TRUE(page.finished);
  EXPECT_EQ(page.run.score, 2);
  // 2 of 10 is 20 %: ten cells.
  EXPECT_EQ(page.screen().ch(27, 20), 219);
  EXPECT_NE(page.screen().ch(28, 20), 219);
}

TEST(QuizPage, TheMenuAfterThePage) {
  const struct {
    std::vector<int> menuKeys;
    bool keepGoing;
  } cases[] = {
      {{keys::kEnter}, true},
      {{'Q'}, false},
      {{keys::kRight, keys::kEnter}, false},
      {{'c'}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keepGoing);
    std::vector<int> codes = matchKeys({1, 1});
    codes.insert(codes.end(), c.menuKeys.begin(), c.menuKeys.end());
    PageRun page(2, codes);
    ASSERT_TRUE(page.finished);
    EXPECT_EQ(page.run.keepGoing, c.keepGoing);
    EXPECT_EQ(page.rig.text(29, 24, 8), "Continue");
  }
}

}  // namespace
}  // namespace lp
