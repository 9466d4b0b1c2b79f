// The matching quiz mode played headless from the command line: a file too
// short to play, runs of one and of two pages to the band's message, Quit
// in the last page's menu, the menu without review and the review list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/quiz/question_file_fixtures.h"
#include "tests/support/scenario.h"

namespace lp::test {
namespace {

constexpr uint8_t kBarHighlight = 0x4F;

// QUESTIONS numbered questions, without voice or a fixed count.
void writeQuiz(const TempDir& dir, int questions = 3, bool noReview = false,
               const std::string& startCommand = "") {
  std::vector<QuizRecord> records = quizRecords(questions, 0, 0, noReview ? 1 : 0);
  records[11].second = startCommand;
  dir.write("T.QIZ", buildQuizFile(records));
}

// The screen at the script's first "snap" (a failure and a blank screen when none was taken).
const Snapshot& firstSnap(const RunResult& r) {
  return r.snapshots.empty() ? r.last() : r.snapshots.front();
}

RunResult play(const TempDir& dir, const std::string& keys) {
  return runProgram(Program::Quizplay, dir, {"T.QIZ"}, keys);
}

// "Play", the count, and a key for the opening text.
std::string runStart(int count) {
  return "Enter \"" + std::to_string(count) + "\" Enter Enter ";
}

// The page on the screen: its question numbers by upper item, and for every
// question the answer position that shows its answer.
struct ShownPage {
  std::vector<int> questions;
  std::vector<int> rightPosition;  // by upper item
};

int numberAfter(const std::string& text, const std::string& word) {
  if (text.rfind(word, 0) != 0) return 0;
  return std::stoi(text.substr(word.size()));
}

ShownPage readPage(const Snapshot& s) {
  ShownPage page;
  std::vector<int> answers;
  for (int i = 1; i <= 8; ++i) {
    const int q = numberAfter(s.text(14, i + 2, 12), "question ");
    if (q == 0) break;
    page.questions.push_back(q);
    answers.push_back(numberAfter(s.text(14, i + 10, 12), "answer "));
  }
  for (int q : page.questions) {
    int position = 0;
    for (size_t a = 0; a < answers.size(); ++a)
      if (answers[a] == q) position = static_cast<int>(a) + 1;
    page.rightPosition.push_back(position);
  }
  return page;
}

// Matches the upper items in turn to the answer positions given.
std::string matchKeys(const std::vector<int>& positions) {
  std::string keys;
  for (size_t i = 0; i < positions.size(); ++i) {
    if (i > 0) keys += "Enter ";  // Enter on the item just matched moves to the next
    keys += "Enter ";
    for (int a = 1; a < positions[i]; ++a) keys += "Down ";
    keys += "Enter ";
  }
  return keys;
}

std::vector<int> wrongPositions(const ShownPage& page) {
  std::vector<int> wrong;
  for (int right : page.rightPosition) wrong.push_back(right == 1 ? 2 : 1);
  return wrong;
}

std::string resultRow(const std::string& message) {
  const size_t left = (73 - message.size()) / 2;
  return std::string(left, ' ') + message + std::string(73 - left - message.size(), ' ');
}

TEST(QuizplayQuizMode, FewerThanTwoQuestionsShowsOnlyTheFile) {
  for (int questions : {0, 1}) {
    SCOPED_TRACE(questions);
    TempDir dir;
    dir.write("T.MUS", "CDE");
    writeQuiz(dir, questions, false, "#PT.MUS");
    const struct { std::string keys; } ends[] = {{"snap Enter"}, {"snap wait:10000"}};
    for (const auto& e : ends) {
      RunResult r = play(dir, e.keys);
      const Snapshot& s = firstSnap(r);
      EXPECT_EQ(s.text(28, 24, 26), "Press any key to continue.");
      EXPECT_EQ(s.attr(28, 24), 0x0F);
      EXPECT_EQ(s.text(30, 13, 23), "contains " + std::to_string(questions) + " question(s).");
      // No menu, no start command: the program ends after the key or the ten seconds.
      EXPECT_FALSE(r.traceHas("tone "));
      EXPECT_EQ(r.exitCode, 0);
    }
  }
}

TEST(QuizplayQuizMode, TheStartCommandPlaysBeforeTheMenu) {
  TempDir dir;
  dir.write("T.MUS", "CDE");
  writeQuiz(dir, 3, false, "#PT.MUS");
  RunResult r = play(dir, "\"Q\"");
  EXPECT_TRUE(r.traceHas("tone "));
  EXPECT_EQ(r.exitCode, 0);
}

TEST(QuizplayQuizMode, OnePageRunEndsWithTheBandsMessage) {
  TempDir dir;
  writeQuiz(dir);
  const ShownPage page = readPage(play(dir, runStart(3)).last());
  ASSERT_EQ(page.questions.size(), 3u);
  const struct {
    const char* name;
    std::vector<int> positions;
    const char* message;
    bool fullBar;
  } cases[] = {
      {"all right", page.rightPosition, "m10", true},
      {"all wrong", wrongPositions(page), "m1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = play(dir, runStart(3) + matchKeys(c.positions) + "Enter snap Enter \"Q\"");
    const Snapshot& end = firstSnap(r);
    EXPECT_EQ(end.text(4, 19, 73), resultRow(c.message));
    EXPECT_EQ(end.ch(66, 20) == 219, c.fullBar);
    EXPECT_EQ(r.traceHas("tone 220 200"), c.fullBar);
    EXPECT_EQ(r.traceHas("tone 200 2"), !c.fullBar);
    EXPECT_EQ(r.exitCode, 0);
  }
}

TEST(QuizplayQuizMode, NineQuestionsPlayAsPagesOfFiveAndFour) {
  TempDir dir;
  writeQuiz(dir, 9);
  std::string keys = runStart(9);
  const ShownPage first = readPage(play(dir, keys).last());
  EXPECT_EQ(first.questions.size(), 5u);
  keys += matchKeys(first.rightPosition) + "Enter ";
  const ShownPage second = readPage(play(dir, keys).last());
  ASSERT_EQ(second.questions.size(), 4u);
  // Between them the two pages ask every question once.
  std::vector<int> asked = first.questions;
  asked.insert(asked.end(), second.questions.begin(), second.questions.end());
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  RunResult r = play(dir, keys + matchKeys(second.rightPosition) + "Enter snap");
  EXPECT_EQ(firstSnap(r).text(4, 19, 73), resultRow("m10"));
}

TEST(QuizplayQuizMode, QuitInTheLastPagesMenuShowsNoMessage) {
  TempDir dir;
  writeQuiz(dir, 3, true);
  const ShownPage page = readPage(play(dir, runStart(2)).last());
  // The key after "Quit" reaches the mode's menu at once, on its "Quit".
  RunResult r = play(dir, runStart(2) + matchKeys(page.rightPosition) + "\"Q\" snap Enter");
  EXPECT_EQ(r.exitCode, 0);
  const Snapshot& menu = firstSnap(r);
  EXPECT_EQ(menu.text(28, 24, 6), " Play ");
  EXPECT_EQ(menu.text(46, 24, 6), " Quit ");
  EXPECT_EQ(menu.attr(47, 24), kBarHighlight);
}

TEST(QuizplayQuizMode, AfterARunTheBarStandsOnQuit) {
  for (bool noReview : {false, true}) {
    SCOPED_TRACE(noReview);
    TempDir dir;
    writeQuiz(dir, 3, noReview);
    RunResult r = play(dir, runStart(2) + matchKeys({1, 1}) + "Enter Enter snap Enter");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(firstSnap(r).attr(noReview ? 47 : 57, 24), kBarHighlight);
    EXPECT_EQ(firstSnap(r).text(36, 24, 8), noReview ? "        " : " Review ");
  }
}

TEST(QuizplayQuizMode, CountsThatStartNoRun) {
  TempDir dir;
  writeQuiz(dir);
  for (const char* count : {"\"1\" Enter", "\"0\" Enter", "Enter"}) {
    SCOPED_TRACE(count);
    // Back at the menu at once: "Q" leaves it.
    RunResult r = play(dir, std::string("Enter ") + count + " \"Q\"");
    EXPECT_EQ(r.exitCode, 0);
  }
}

TEST(QuizplayQuizMode, ReviewShowsAnAnswerAndReopensAtTheFirstEntry) {
  TempDir dir;
  writeQuiz(dir);
  RunResult r = play(dir, "\"R\" Down Enter snap Enter Esc \"R\" Enter snap Enter Esc \"Q\"");
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.snapshots.size(), 2u);
  // "answer 2" in a box sized to it: c = (80 - 8) div 2.
  const Snapshot& box = r.snapshots[0];
  EXPECT_EQ(box.text(36, 20, 8), "answer 2");
  EXPECT_EQ(box.attr(36, 20), 0x4F);
  EXPECT_EQ(box.ch(34, 19), 201);
  EXPECT_EQ(box.ch(46, 21), 188);
  EXPECT_EQ(r.snapshots[1].text(36, 20, 8), "answer 1");
}

}  // namespace
}  // namespace lp::test
