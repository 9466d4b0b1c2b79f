// Matching quizzes (.LNQ) in whole lessons: the screen, the three quiz
// types' scoring and repeat rules, the results screen, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"
#include "tools/lnkit/lesson_quiz_writers.h"

namespace lp::test {
namespace {

// Left items L1..Ln, right items R1..Rn (Rk partners Lk), left labels at
// column 3, right labels at column 41.
MatchingQuiz numberedQuiz(int pairs, uint8_t type) {
  MatchingQuiz q;
  q.quizTitle = "Match them";
  q.quizType = type;
  q.instructionColumn = 5;
  q.instructions = {"Match each item", "with its partner", "on the right."};
  q.pairCount = static_cast<uint8_t>(pairs);
  q.leftColumn = 3;
  q.rightColumn = 41;
  for (int k = 1; k <= pairs; ++k) {
    q.leftItems.push_back("L" + std::to_string(k));
    q.rightItems.push_back("R" + std::to_string(k));
  }
  for (size_t g = 0; g < kGradeTexts; ++g) q.gradeTexts[g] = "Grade " + std::to_string(g + 1);
  return q;
}

struct QuizLesson {
  Lesson lesson;
  explicit QuizLesson(const MatchingQuiz& quiz, const std::string& after = "#R1\nAFTER") {
    lesson.config();
    lesson.chapter("START.chp", "#TOld title\n#QT,Q,QUIZ\n" + after + "\n#D0");
    lesson.dir.write("QUIZ.LNQ", buildLessonQuizFile(quiz));
  }
  RunResult run(const std::string& keys) const { return lesson.run(keys); }
};

// The right-hand letter of the line that shows right item K, read off the
// quiz screen (the order is random, but the same in every headless run).
char partnerOf(const Snapshot& s, int k, int pairs) {
  const int step = pairs <= 5 ? 2 : 1;
  for (int line = 1; line <= pairs; ++line) {
    if (s.text(45, 10 + (line - 1) * step, 3) == "R" + std::to_string(k) + " ") {
      return static_cast<char>('a' + line - 1);
    }
  }
  return '?';
}

// The partners' letters of right items 1..PAIRS.
std::string partners(const MatchingQuiz& quiz) {
  const QuizLesson l(quiz);
  const Snapshot s = l.run("").last();
  std::string letters;
  for (int k = 1; k <= quiz.pairCount; ++k) letters += partnerOf(s, k, quiz.pairCount);
  return letters;
}

// A letter other than RIGHT among the first PAIRS.
char wrongLetter(char right) {
  return right == 'a' ? 'b' : 'a';
}

std::string key(char c) {
  return std::string("\"") + c + "\" ";
}

// A right match is shown for a second, which a key would cut short.
std::string rightMatch(char c) {
  return key(c) + "wait:1100 ";
}

TEST(LessonplayQuizzes, QuizScreenShowsTitleInstructionsAndBothColumns) {
  for (const int pairs : {5, 6}) {
    const QuizLesson l(numberedQuiz(pairs, 3));
    const Snapshot s = l.run("").last();
    EXPECT_NE(s.row(2).find("Match them"), std::string::npos);
    EXPECT_EQ(s.text(5, 5, 15), "Match each item");
    EXPECT_EQ(s.text(5, 7, 13), "on the right.");
    const int step = pairs <= 5 ? 2 : 1;
    for (int line = 1; line <= pairs; ++line) {
      const int row = 10 + (line - 1) * step;
      EXPECT_EQ(s.text(3, row, 2), (std::string{static_cast<char>('A' + line - 1), '.'}));
      EXPECT_EQ(s.text(7, row, 2), "L" + std::to_string(line));
      EXPECT_EQ(s.text(41, row, 2), (std::string{static_cast<char>('a' + line - 1), '.'}));
      EXPECT_EQ(s.text(45, row, 1), "R");
      EXPECT_EQ(s.attr(7, row), 0x0E);
      EXPECT_EQ(s.attr(41, row), 0x0F);
    }
    EXPECT_EQ(s.attr(3, 10), 0x4F);  // the cursor on A.
    EXPECT_EQ(s.attr(1, 25), 0x4E);
    std::string order;
    for (int k = 1; k <= pairs; ++k) order += partnerOf(s, k, pairs);
    std::string sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, std::string("abcdef").substr(0, static_cast<size_t>(pairs)));
  }
}

TEST(LessonplayQuizzes, OneTryQuizScoresEveryFirstMatch) {
  // 1 right of 4: 2.5 rounds up to 3, grade texts 5 and 6, a red bar of three rows.
  const MatchingQuiz quiz = numberedQuiz(4, 3);
  const std::string p = partners(quiz);
  std::string keys = key('A') + rightMatch(p[0]);
  for (int k = 2; k <= 4; ++k) {
    keys += key(static_cast<char>('A' + k - 1)) + key(p[static_cast<size_t>(k % 4)]);
  }
  const QuizLesson l(quiz);
  const RunResult r = l.run(keys + "snap Enter");
  const Snapshot& s = r.snapshots.front();
  EXPECT_NE(s.row(2).find("* * *  TEST  RESULTS  * * *"), std::string::npos);
  EXPECT_EQ(s.text(40, 7, 7), "Grade 5");
  EXPECT_EQ(s.text(40, 22, 7), "Grade 6");
  EXPECT_EQ(s.text(41, 10, 3), "100");
  EXPECT_EQ(s.text(41, 19, 2), "10");
  EXPECT_EQ(s.ch(40, 9), 201);
  EXPECT_EQ(s.ch(62, 20), 188);
  for (int row = 17; row <= 19; ++row) {
    EXPECT_EQ(s.ch(45, row), 219);
    EXPECT_EQ(s.attr(56, row), 0x04);
    EXPECT_EQ(s.attr(57, row), 0x0C);
    EXPECT_EQ(s.attr(60, row), 0x0C);
  }
  EXPECT_EQ(s.ch(45, 16), ' ');
  EXPECT_EQ(s.ch(61, 19), ' ');
  EXPECT_EQ(s.text(5, 4, 27), "       .     .             ");  // the large robot
  // After the results the chapter goes on with its own title back.
  EXPECT_EQ(r.last().text(1, 1, 5), "AFTER");
  EXPECT_EQ(r.last().attr(1, 1), kNormalAttr);
}

TEST(LessonplayQuizzes, TwoTriesQuizCountsASecondWrongMatch) {
  // Pair 1: wrong, then right (right). Pair 2: wrong twice (wrong). 1 of 2
  // wrong: score 5, green, grade texts 7 and 8.
  const MatchingQuiz quiz = numberedQuiz(2, 2);
  const std::string p = partners(quiz);
  const std::string keys = key('A') + key(wrongLetter(p[0])) + rightMatch(p[0]) + key('B') +
                           key(wrongLetter(p[1])) + key(wrongLetter(p[1]));
  const QuizLesson l(quiz);
  const RunResult r = l.run(keys + "snap Enter");
  const Snapshot& s = r.snapshots.front();
  EXPECT_EQ(s.text(40, 7, 7), "Grade 7");
  EXPECT_EQ(s.text(40, 22, 7), "Grade 8");
  EXPECT_EQ(s.attr(45, 15), 0x02);
  EXPECT_EQ(s.attr(57, 15), 0x0A);
  EXPECT_EQ(s.ch(45, 14), ' ');
}

TEST(LessonplayQuizzes, PracticeQuizRepeatsWrongMatchesAndEndsWithoutResults) {
  const MatchingQuiz quiz = numberedQuiz(2, 1);
  const std::string p = partners(quiz);
  const std::string keys = key('A') + key(wrongLetter(p[0])) + key(wrongLetter(p[0])) +
                           rightMatch(p[0]) + key('B') + rightMatch(p[1]);
  const QuizLesson l(quiz, "#D0\n#R1\nAFTER");
  const RunResult r = l.run(keys + "snap Enter");
  const Snapshot& s = r.snapshots.front();
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(s.row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(s.attr(1, 1), 0x0E);
  EXPECT_TRUE(traceHasLine(r, "tone 800 150"));  // the chime of a right match
}

TEST(LessonplayQuizzes, AllRightScoresTenWithTheWarbleAndGradeTextsMayPlay) {
  MatchingQuiz quiz = numberedQuiz(2, 3);
  quiz.gradeTexts[10] = "#PFANFARE";
  quiz.gradeTexts[11] = "#XSOMETHING";
  const std::string p = partners(quiz);
  QuizLesson l(quiz);
  l.lesson.dir.write("FANFARE.MUS", "CG2\r\n");
  const RunResult r =
      l.run(key('B') + rightMatch(p[1]) + key('A') + rightMatch(p[0]) + "snap Enter");
  const Snapshot& s = r.snapshots.front();
  EXPECT_EQ(s.text(40, 7, 10), "          ");
  EXPECT_EQ(s.text(40, 22, 11), "           ");
  EXPECT_EQ(s.ch(45, 10), 219);  // the bar's full height
  EXPECT_EQ(s.attr(45, 10), 0x02);
  // «#PFANFARE» played the file's tune; the warble of a full score followed.
  const auto tune = std::find(r.trace.begin(), r.trace.end(), "tone 262 437");
  ASSERT_NE(tune, r.trace.end());
  EXPECT_NE(std::find(tune, r.trace.end(), "tone 392 875"), r.trace.end());
  EXPECT_FALSE(r.traceHas("message"));
}

TEST(LessonplayQuizzes, LeftItemTakenTwiceIsAnsweredWithANotice) {
  const MatchingQuiz quiz = numberedQuiz(2, 3);
  const std::string p = partners(quiz);
  const QuizLesson l(quiz);
  const RunResult r = l.run(key('A') + rightMatch(p[0]) + key('A') + "snap wait:2100 snap " +
                            key('B') + rightMatch(p[1]) + "Enter");
  const Snapshot& notice = r.snapshots[0];
  EXPECT_EQ(notice.text(1, 24, 39), "This question has already been answered");
  EXPECT_EQ(notice.attr(1, 24), 0x4E);
  EXPECT_EQ(notice.attr(80, 24), 0x4E);
  EXPECT_EQ(r.snapshots[1].attr(1, 24), 0x00);
  EXPECT_EQ(r.last().text(1, 1, 5), "AFTER");
}

TEST(LessonplayQuizzes, CtrlQEndsTheQuizWithoutResultsAndKeepsItsTitle) {
  for (const char* keys : {"Ctrl-Q", "\"B\" Ctrl-Q"}) {
    const QuizLesson l(numberedQuiz(3, 3), "#T\n#R5\nAFTER");
    const RunResult r = l.run(keys);
    const Snapshot& s = r.last();
    EXPECT_NE(s.row(2).find("Match them"), std::string::npos) << keys;
    EXPECT_EQ(s.text(1, 5, 5), "AFTER") << keys;
    EXPECT_EQ(s.text(3, 10, 2), "A.") << keys;  // the quiz screen stays
  }
  // A finished quiz gives the title back.
  const MatchingQuiz quiz = numberedQuiz(1, 3);
  const QuizLesson l(quiz, "#T\n#R5\nAFTER");
  const RunResult r = l.run("\"A\" \"a\" wait:1100 Enter");
  EXPECT_NE(r.last().row(2).find("Old title"), std::string::npos);
}

TEST(LessonplayQuizzes, LettersPastThePairsAreIgnored) {
  const QuizLesson l(numberedQuiz(6, 3));
  const RunResult r = l.run("\"g\" \"j\" snap");
  EXPECT_EQ(r.snapshots.front().attr(3, 10), 0x4F);
  EXPECT_EQ(r.snapshots.front().attr(7, 10), 0x0E);  // nothing taken
}

TEST(LessonplayQuizzes, FilesThatCannotBePlayedAreRefused) {
  const std::vector<uint8_t> good = buildLessonQuizFile(numberedQuiz(3, 3));
  std::vector<uint8_t> bigger = buildLessonQuizFile(numberedQuiz(11, 3));
  std::vector<uint8_t> none = good;
  none[220] = 0;
  const struct {
    std::vector<uint8_t> bytes;  // empty: no file
    const char* message;
  } cases[] = {
      {{}, "I cannot find the Quizfile QUIZ.LNQ"},
      {{0x03, 0x51, 0x49}, "The file QUIZ.LNQ is not a LN Quiz file"},
      {{'Q', 'I', 'Z', 0, 0, 0}, "The file QUIZ.LNQ is not a LN Quiz file"},
      {std::vector<uint8_t>(good.begin(), good.begin() + 200), "QUIZ.LNQ is damaged."},
      {std::vector<uint8_t>(good.begin(), good.end() - 1), "QUIZ.LNQ is damaged."},
      {bigger, "QUIZ.LNQ holds 11 pairs; a quiz holds 1 to 10."},
      {none, "QUIZ.LNQ holds 0 pairs; a quiz holds 1 to 10."},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config();
    lesson.chapter("START.chp", "#QT,Q,C:\\LESSON\\QUIZ.DAT\nNOT SHOWN\n#D0");
    if (!c.bytes.empty()) lesson.dir.write("QUIZ.LNQ", c.bytes);
    const RunResult r = lesson.run("Enter");
    EXPECT_TRUE(traceHasLine(r, std::string("message ") + c.message)) << c.message;
    EXPECT_FALSE(r.traceHas("end-of-input")) << c.message;  // the chapter ended
  }
  // A name with wild cards is refused and the chapter goes on.
  Lesson lesson;
  const RunResult r = lesson.play("#QT,Q,QU*\nSHOWN", "Enter");
  EXPECT_TRUE(traceHasLine(r, "message Wild cards are not supported."));
  EXPECT_EQ(r.last().text(1, 1, 5), "SHOWN");
}

// A quiz or test file that cannot be read (here a folder of that name) ends
// the lesson on the run-time error screen.
TEST(LessonplayQuizzes, UnreadableQuizOrTestFileEndsOnTheErrorScreen) {
  for (const char* name : {"QUIZ.LNQ", "TEST.LNT"}) {
    const std::string command = name[0] == 'Q' ? "#QT,Q,QUIZ" : "#QT,T,TEST";
    Lesson lesson;
    lesson.config();
    lesson.chapter("START.chp", command + "\nNOT SHOWN\n#D0");
    std::filesystem::create_directory(lesson.dir.path(name));
    const RunResult r = lesson.run("snap Enter");
    EXPECT_EQ(r.exitCode, 1) << name;
    EXPECT_NE(r.errors.find(name), std::string::npos) << r.errors;
    ASSERT_FALSE(r.snapshots.empty()) << name;
    EXPECT_NE(r.snapshots.front().row(11).find("ABNORMAL EXIT"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace lp::test
