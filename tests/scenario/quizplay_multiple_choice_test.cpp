// The multiple-choice mode played headless from the command line: a run to
// the band's message, the shuffled choices, a fixed count, the question
// menu's information, the review list and the mode menu; files the mode
// cannot play, shared with the test mode.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/quiz/question_file_fixtures.h"
#include "tests/support/scenario.h"

namespace lp::test {
namespace {

RecordHeaderTexts quietHeaders(const std::string& fixed = "") {
  RecordHeaderTexts h;
  h.voice = "";
  h.fixed = fixed;
  h.startCommand = "";
  return h;
}

RunResult play(const TempDir& dir, const std::vector<ChoiceRecord>& records,
               const std::string& keys) {
  dir.write("T.MLT", buildChoiceFile(records));
  return runProgram(Program::Quizplay, dir, {"T.MLT"}, keys);
}

void expectCleanEnd(const RunResult& r) {
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(r.traceHas("end-of-input"));
}

// The question's number as "Question #N of M." shows it.
std::string questionHeading(const Snapshot& s) {
  return s.text(10, 3, 17);
}

TEST(QuizplayMultipleChoice, ARunEndsWithTheMessageOfItsBand) {
  TempDir dir;
  // "Play", two questions, a key for the opening text; A chosen twice, then
  // "Continue"; a key for the message; Enter on the bar, which stands on "Quit".
  const RunResult r = play(dir, choiceRecords(3, quietHeaders()),
                           R"("p" "2" Enter "x" snap Enter "c" snap Enter "c" snap "x" Enter)");
  expectCleanEnd(r);
  ASSERT_EQ(r.snapshots.size(), 3u);
  int score = 0;
  std::set<std::string> asked;
  for (size_t i = 0; i < 2; ++i) {
    const Snapshot& s = r.snapshots[i];
    EXPECT_EQ(questionHeading(s), "Question #" + std::to_string(i + 1) + " of 2.");
    asked.insert(s.text(10, 5, 20));
    // Two choices: "right" and "wrong" under A and B, in either order.
    const std::set<std::string> shown = {s.text(10, 12, 5), s.text(10, 13, 5)};
    EXPECT_EQ(shown, (std::set<std::string>{"right", "wrong"}));
    EXPECT_EQ(s.text(6, 14, 3), "   ");
    if (s.text(10, 12, 5) == "right") ++score;
  }
  EXPECT_EQ(asked.size(), 2u);
  const char* message[] = {"m1", "m5", "m10"};
  const std::string band = r.snapshots[2].row(19);
  EXPECT_NE(band.find(message[score]), std::string::npos) << band;
  EXPECT_EQ(r.traceHas("tone 220 200"), score > 0);
  EXPECT_EQ(r.traceHas("tone 200 2"), score < 2);
}

TEST(QuizplayMultipleChoice, ThreeChoicesShowUnderAToC) {
  std::vector<ChoiceRecord> records = choiceRecords(1, quietHeaders());
  records[2].b = {"Paris", "", "Lyon", "  ", "Nice"};
  TempDir dir;
  // Down moves to B, Up twice goes round to C; C is chosen.
  const RunResult r =
      play(dir, records, R"("p" "1" Enter "x" snap Down snap Up Up snap Enter "q" "q")");
  expectCleanEnd(r);
  ASSERT_GE(r.snapshots.size(), 3u);
  const Snapshot& s = r.snapshots[0];
  std::set<std::string> shown;
  for (int row = 12; row <= 14; ++row) {
    EXPECT_EQ(s.text(6, row, 3), std::string(" ") + static_cast<char>('A' + row - 12) + ".");
    EXPECT_EQ(s.attr(10, row), 0x1E);
    shown.insert(s.text(10, row, 5));
  }
  EXPECT_EQ(shown, (std::set<std::string>{"Paris", "Lyon ", "Nice "}));
  EXPECT_EQ(s.text(6, 15, 3), "   ");
  const int highlightedRow[] = {12, 13, 14};
  for (size_t i = 0; i < 3; ++i) {
    for (int row = 12; row <= 14; ++row)
      EXPECT_EQ(r.snapshots[i].attr(6, row), row == highlightedRow[i] ? 0x4E : 0x70);
  }
  EXPECT_EQ(r.traceHas("tone 220 200"), s.text(10, 14, 5) == "Paris");
}

TEST(QuizplayMultipleChoice, AFixedCountAsksEveryQuestionWithoutAPrompt) {
  TempDir dir;
  const RunResult r = play(dir, choiceRecords(3, quietHeaders("Y")),
                           R"("p" "x" snap Enter "c" snap Enter "c" snap Enter "c" "x" "q")");
  expectCleanEnd(r);
  ASSERT_GE(r.snapshots.size(), 3u);
  std::set<std::string> asked;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(questionHeading(r.snapshots[i]), "Question #" + std::to_string(i + 1) + " of 3.");
    asked.insert(r.snapshots[i].text(10, 5, 20));
  }
  EXPECT_EQ(asked, (std::set<std::string>{"choice question 1   ", "choice question 2   ",
                                          "choice question 3   "}));
}

TEST(QuizplayMultipleChoice, InformationCanBeReadAgainAndAgain) {
  std::vector<ChoiceRecord> records = choiceRecords(1, quietHeaders());
  records[2].d = {"first line", "", "third line", "", "", "", ""};
  TempDir dir;
  // "Information", a key to close it; the bar stays there, so Enter shows it
  // again; "Quit" ends the run without a message, "Quit" leaves the mode.
  const RunResult r =
      play(dir, records, R"("p" "1" Enter "x" Enter "i" snap "x" Enter snap "x" "q" snap "q")");
  expectCleanEnd(r);
  ASSERT_EQ(r.snapshots.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    const std::string first = r.snapshots[i].row(15);
    EXPECT_NE(first.find("first line"), std::string::npos) << first;
    EXPECT_NE(r.snapshots[i].row(17).find("third line"), std::string::npos);
  }
  // Back at the mode's menu with no result message in between.
  EXPECT_NE(r.snapshots[2].row(24).find("Play"), std::string::npos);
}

TEST(QuizplayMultipleChoice, InformationOfMediaStringsIsPlayedNotShown) {
  std::vector<ChoiceRecord> records = choiceRecords(1, quietHeaders());
  records[2].d = {"#D0", "shown only without media lines", "", "", "", "", ""};
  TempDir dir;
  // The wait of "#D0" lasts until a key.
  const RunResult r = play(dir, records, R"("p" "1" Enter "x" Enter "i" snap "x" "q" "q")");
  expectCleanEnd(r);
  ASSERT_GE(r.snapshots.size(), 1u);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(r.snapshots[0].row(row).find("shown only"), std::string::npos) << row;
}

TEST(QuizplayMultipleChoice, TheReviewListsLabelledQuestionsWithInformation) {
  std::vector<ChoiceRecord> records = choiceRecords(5, quietHeaders());
  records[3].c = "   ";  // question 2: no label
  records[4].d = {};     // question 3: no information
  records[5].d[2] = "";  // question 4: information on another line
  records[5].d[0] = "info 4";
  TempDir dir;
  // The third entry, then Esc; the next review opens at the first entry.
  const RunResult r =
      play(dir, records, R"("r" snap Down Down Enter snap "x" Esc "r" snap Esc "q")");
  expectCleanEnd(r);
  ASSERT_EQ(r.snapshots.size(), 3u);
  const Snapshot& list = r.snapshots[0];
  EXPECT_NE(list.row(6).find("label 1"), std::string::npos);
  EXPECT_NE(list.row(7).find("label 4"), std::string::npos);
  EXPECT_NE(list.row(8).find("label 5"), std::string::npos);
  EXPECT_EQ(list.row(9).find("label"), std::string::npos);
  EXPECT_NE(r.snapshots[1].row(17).find("info 5"), std::string::npos);
  EXPECT_NE(r.snapshots[2].row(6).find("label 1"), std::string::npos);
  const int labelCol = static_cast<int>(list.row(6).find("label 1")) + 1;
  EXPECT_EQ(r.snapshots[2].attr(labelCol, 6), 0x4E);
}

// The menu of both modes of one record per question.
TEST(QuizplayRecordModes, TheMenuOffersReviewOnlyWithSomethingToReview) {
  const struct Case {
    const char* what;
    bool test;
    uint8_t reviewAllowed;
    bool information;
    bool review;
  } cases[] = {
      {"multiple choice, review", false, 1, true, true},
      {"multiple choice, review not allowed", false, 0, true, false},
      {"multiple choice, nothing to review", false, 1, false, false},
      {"test, review", true, 1, true, true},
      {"test, nothing to review", true, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordHeaderTexts h = quietHeaders();
    h.reviewAllowed = c.reviewAllowed;
    TempDir dir;
    std::string file;
    if (c.test) {
      std::vector<TestRecord> records = testRecords(2, h);
      if (!c.information)
        for (size_t i = 2; i < records.size(); ++i) records[i].d = {};
      file = "T.TST";
      dir.write(file, buildTestFile(records));
    } else {
      std::vector<ChoiceRecord> records = choiceRecords(2, h);
      if (!c.information)
        for (size_t i = 2; i < records.size(); ++i) records[i].d = {};
      file = "T.MLT";
      dir.write(file, buildChoiceFile(records));
    }
    const RunResult r = runProgram(Program::Quizplay, dir, {file}, "snap \"q\"");
    expectCleanEnd(r);
    ASSERT_FALSE(r.snapshots.empty());
    const Snapshot& s = r.snapshots[0];
    EXPECT_NE(s.row(9).find(c.test ? "The Test" : "The Multiple Choice Quiz"), std::string::npos);
    EXPECT_EQ(s.row(1).find("Rivers") != std::string::npos, c.review);
    EXPECT_EQ(s.text(36, 24, 8) == " Review ", c.review);
    EXPECT_EQ(s.text(c.review ? 18 : 28, 24, 6), " Play ");
  }
}

TEST(QuizplayRecordModes, AFileWithoutQuestionsShowsItsBoxAndGoesBack) {
  const struct Case {
    const char* what;
    std::string file;
    std::vector<uint8_t> bytes;
    std::string modeName;
  } cases[] = {
      {"multiple choice, headers only", "T.MLT", buildChoiceFile(choiceRecords(0, quietHeaders())),
       "The Multiple Choice Quiz"},
      {"test, headers only", "T.TST", buildTestFile(testRecords(0, quietHeaders())), "The Test"},
      {"test, a partial question record", "T.TST",
       [] {
         std::vector<uint8_t> bytes = buildTestFile(testRecords(1, quietHeaders()));
         bytes.resize(bytes.size() - 1);
         return bytes;
       }(),
       "The Test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write(c.file, c.bytes);
    const RunResult r = runProgram(Program::Quizplay, dir, {c.file}, "snap \"x\"");
    expectCleanEnd(r);
    ASSERT_FALSE(r.snapshots.empty());
    const Snapshot& s = r.snapshots[0];
    EXPECT_NE(s.row(9).find(c.modeName), std::string::npos);
    EXPECT_NE(s.row(13).find("contains 0 question(s)."), std::string::npos);
    EXPECT_EQ(s.text(28, 24, 26), "Press any key to continue.");
    EXPECT_EQ(s.attr(28, 24), 0x0F);
  }
}

TEST(QuizplayRecordModes, AFileShorterThanItsHeadersEndsThroughTheErrorScreen) {
  for (const std::string file : {"T.MLT", "T.TST"}) {
    SCOPED_TRACE(file);
    TempDir dir;
    dir.write(file, std::vector<uint8_t>(1100, 0));
    const RunResult r = runProgram(Program::Quizplay, dir, {file}, "Enter");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.traceHas("error 100"));
  }
}

}  // namespace
}  // namespace lp::test
