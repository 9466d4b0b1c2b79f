// Multiple-choice tests (.LNT) in whole lessons: the question screen, the
// HINT item and the intro hint, the three test types, the results, and
// damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"
#include "tools/lnkit/lesson_quiz_writers.h"

namespace lp::test {
namespace {

// Question k asks "Question k?" with choices "Right k" (the correct one)
// and "Wrong k.1", ...
TestQuestion numberedQuestion(int k, int choices, bool hint = false) {
  TestQuestion q;
  q.questionLines = {"Question " + std::to_string(k) + "?"};
  q.choices.push_back("Right " + std::to_string(k));
  for (int i = 1; i < choices; ++i) {
    q.choices.push_back("Wrong " + std::to_string(k) + "." + std::to_string(i));
  }
  if (hint) q.hint = TestHint{12, {"Think of it", "once more."}};
  return q;
}

TestFile numberedTest(int questions, uint8_t type, int choices = 3) {
  TestFile t;
  t.quizTitle = "A short test";
  t.quizType = type;
  for (int k = 1; k <= questions; ++k) t.questions.push_back(numberedQuestion(k, choices));
  for (size_t g = 0; g < kGradeTexts; ++g) t.gradeTexts[g] = "Grade " + std::to_string(g + 1);
  return t;
}

RunResult runTest(const std::vector<uint8_t>& file, const std::string& keys) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", "#TOld title\n#QT,T,TEST\n#R1\nAFTER\n#D0");
  lesson.dir.write("TEST.LNT", file);
  return lesson.run(keys);
}

// The row on which TEXT starts at column 7, or 0.
int rowOf(const Snapshot& s, const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (s.text(7, row, static_cast<int>(text.size())) == text) return row;
  }
  return 0;
}

// The letters of the right and of a wrong choice of question K on screen S.
char letterOf(const Snapshot& s, const std::string& text, int choices) {
  const int row = rowOf(s, text);
  for (int line = 1; line <= choices; ++line) {
    const int lineRow = choices <= 3 ? 16 + 2 * (line - 1) : (choices == 6 ? 16 : 17) + line - 1;
    if (lineRow == row) return static_cast<char>('a' + line - 1);
  }
  return '?';
}

std::string key(char c) {
  return std::string("\"") + c + "\" ";
}

TEST(LessonplayTests, QuestionScreenLaysOutChoicesAndTheHint) {
  const struct {
    int choices;
    std::vector<int> rows;
  } cases[] = {
      {3, {16, 18, 20}},
      {4, {17, 18, 19, 20}},
      {6, {16, 17, 18, 19, 20, 21}},
  };
  for (const auto& c : cases) {
    TestFile t = numberedTest(1, 3, c.choices);
    t.questions[0].hint = TestHint{12, {"Think"}};
    const RunResult r = runTest(buildLessonTestFile(t), "");
    const Snapshot& s = r.last();
    EXPECT_NE(s.row(2).find("A short test"), std::string::npos);
    EXPECT_EQ(s.text(34, 6, 11), "Question 1?");  // (80 - 11) / 2, one row lower
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(s.text(3, c.rows[i], 3), (std::string{' ', static_cast<char>('A' + i), '.'}));
      EXPECT_EQ(s.attr(7, c.rows[i]), 0x0E);
    }
    EXPECT_EQ(s.text(3, 23, 8), "  HINT  ");
    EXPECT_EQ(s.attr(3, c.rows[0]), 0x4F);
    EXPECT_EQ(s.attr(3, 23), 0x70);
    EXPECT_NE(rowOf(s, "Right 1"), 0);
  }
}

TEST(LessonplayTests, HintItemOpensItsBoxAndTheCursorStaysOnIt) {
  TestFile t = numberedTest(1, 3, 3);
  t.questions[0].hint = TestHint{12, {"Think of it", "once more."}};
  const RunResult r = runTest(buildLessonTestFile(t), "\"d\" snap Space snap");
  // h = 2, w = 12: top (17 - 2) / 2 + 4 = 11, left (77 - 12) / 2 = 32, to (47, 15).
  const Snapshot& box = r.snapshots[0];
  EXPECT_EQ(box.ch(32, 11), 201);
  EXPECT_EQ(box.ch(47, 15), 188);
  EXPECT_EQ(box.attr(32, 11), 0x4E);
  EXPECT_EQ(box.text(34, 12, 11), "Think of it");
  EXPECT_EQ(box.text(34, 13, 10), "once more.");
  const Snapshot& after = r.snapshots[1];
  EXPECT_EQ(after.ch(32, 11), ' ');
  EXPECT_EQ(after.attr(3, 23), 0x4F);
}

TEST(LessonplayTests, IntroHintComesBeforeTheFirstQuestion) {
  TestFile t = numberedTest(1, 3);
  t.introHint = TestHint{20, {"Read every choice."}};
  const RunResult r = runTest(buildLessonTestFile(t), "snap Enter snap");
  EXPECT_NE(r.snapshots[0].row(13).find("Read every choice."), std::string::npos);
  EXPECT_EQ(rowOf(r.snapshots[0], "Right 1"), 0);
  EXPECT_NE(rowOf(r.snapshots[1], "Right 1"), 0);
}

// Plays TEST with, for each question, WRONGPICKS wrong picks and then the right one.
RunResult playWith(const TestFile& test, const std::vector<int>& wrongPicks) {
  const Snapshot first = runTest(buildLessonTestFile(test), "").last();
  std::string keys;
  // Each question's order is drawn afresh but from the same seed, so the
  // first screen shows every question's order.
  for (size_t k = 0; k < test.questions.size(); ++k) {
    const int c = static_cast<int>(test.questions[k].choices.size());
    const char right = letterOf(first, "Right 1", c);
    const char wrong = right == 'a' ? 'b' : 'a';
    for (int i = 0; i < wrongPicks[k]; ++i) keys += key(wrong);
    const bool answered =
        (test.quizType == 2 && wrongPicks[k] >= 2) || (test.quizType == 3 && wrongPicks[k] >= 1);
    if (!answered) keys += key(right);
  }
  return runTest(buildLessonTestFile(test), keys + "snap Enter");
}

TEST(LessonplayTests, TypesScoreAndRepeatAsTheyMust) {
  const struct {
    uint8_t type;
    std::vector<int> wrongPicks;
    const char* grade;  // empty: no results
  } cases[] = {
      // Two tries: one wrong pick then right is right; two wrong picks are
      // wrong. 3 of 4 right: 7.5 rounds to 8, grade texts 9 and 10.
      {2, {1, 0, 0, 2}, "Grade 9"},
      // One try: 2 of 4 wrong: 5, grade texts 7 and 8.
      {3, {1, 0, 1, 0}, "Grade 7"},
      // Practice: wrong picks are repeated; a cleared screen, no results.
      {1, {2, 0, 1, 0}, ""},
      // A practice test that holds no question asks nothing and clears the screen.
      {1, {}, ""},
  };
  for (const auto& c : cases) {
    TestFile t = numberedTest(static_cast<int>(c.wrongPicks.size()), c.type);
    // Identical questions, so that every question's order is the first one's.
    for (TestQuestion& q : t.questions) q = numberedQuestion(1, 3);
    const RunResult r = playWith(t, c.wrongPicks);
    const Snapshot& s = r.snapshots.front();
    if (std::string(c.grade).empty()) {
      EXPECT_EQ(s.row(2), std::string(80, ' ')) << int(c.type);
    } else {
      EXPECT_EQ(s.text(40, 7, 7), c.grade) << int(c.type);
    }
    // The chapter goes on in the colours of before the test.
    EXPECT_EQ(r.last().text(1, 1, 5), "AFTER") << int(c.type);
    EXPECT_EQ(r.last().attr(1, 1), kNormalAttr) << int(c.type);
  }
}

TEST(LessonplayTests, FilesThatCannotBePlayedAreRefused) {
  const TestFile two = numberedTest(2, 3);
  std::vector<uint8_t> damaged = buildLessonTestFile(two);
  damaged.resize(damaged.size() - 300);  // inside the second question
  const struct {
    std::vector<uint8_t> bytes;
    const char* message;
    bool asked;  // the first question was shown
  } cases[] = {
      {{}, "I cannot find the Test file TEST.LNT", false},
      {{0x03, 0x54, 0x53}, "The file TEST.LNT is not a LN Test file", false},
      {buildLessonTestFile(numberedTest(11, 3)),
       "TEST.LNT holds more than 10 questions; a test holds 10.", false},
      {damaged, "TEST.LNT is damaged.", true},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config();
    lesson.chapter("START.chp", "#QT,T,TEST\nNOT SHOWN\n#D0");
    if (!c.bytes.empty()) lesson.dir.write("TEST.LNT", c.bytes);
    const RunResult r = lesson.run("snap Enter Enter");
    EXPECT_TRUE(traceHasLine(r, std::string("message ") + c.message)) << c.message;
    EXPECT_EQ(rowOf(r.snapshots.front(), "Right 1") != 0, c.asked) << c.message;
    EXPECT_FALSE(r.traceHas("end-of-input")) << c.message;
  }
}

}  // namespace
}  // namespace lp::test
