// The test mode played headless from the command line: the answer typed
// into its field, the model answer shown, the keyword judging and the
// score it gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/quiz/question_file_fixtures.h"
#include "tests/support/scenario.h"

namespace lp::test {
namespace {

TEST(QuizplayTestMode, TheTypedAnswerIsJudgedByTheKeywords) {
  const struct Case {
    const char* what;
    std::string typing;  // input script tokens
    std::string shown;   // the field afterwards
    bool correct;
  } cases[] = {
      {"the keyword in small letters and spaces", R"("I think new york city")",
       "I think new york city", true},
      {"another place", R"("new jersey")", "new jersey", false},
      {"Esc empties the field", R"("NEW YORK" Esc)", "", false},
      {"Esc, then a fresh answer", R"("boston" Esc "newyork")", "newyork", true},
      {"nothing typed", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordHeaderTexts h;
    h.voice = "";
    h.startCommand = "";
    std::vector<TestRecord> records = testRecords(1, h);
    records[2].k = {"", "NEW YORK", "", "", "", "", "", "", ""};
    records[2].b1 = "New York City";
    TempDir dir;
    dir.write("T.TST", buildTestFile(records));
    // "Play", one question, a key for the opening text; the answer and Enter;
    // "Quit" in the question's menu and in the mode's.
    const RunResult r =
        runProgram(Program::Quizplay, dir, {"T.TST"},
                   R"("p" "1" Enter "x" snap )" + c.typing + R"( Enter snap "q" "q")");
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.snapshots.size(), 2u);
    const Snapshot& asking = r.snapshots[0];
    EXPECT_EQ(asking.row(24),
              "              Type in your answer then press <ENTER> to continue.               ");
    // 55 characters centred in 80: 12 spaces before, 13 after.
    EXPECT_EQ(asking.row(25), std::string(12, ' ') +
                                  "\x1A Cursor Right  \x1B Cursor Left   BkSp   END   HOME   DEL" +
                                  std::string(13, ' '));
    EXPECT_EQ(asking.attr(1, 25), 0x30);
    EXPECT_TRUE(asking.cursorOn);
    EXPECT_EQ(asking.cursorCol, 10);
    EXPECT_EQ(asking.cursorRow, 13);
    const Snapshot& judged = r.snapshots[1];
    EXPECT_EQ(judged.text(10, 13, 60), c.shown + std::string(60 - c.shown.size(), ' '));
    EXPECT_EQ(judged.attr(10, 13), 0x71);
    EXPECT_EQ(judged.text(10, 15, 13), "New York City");
    EXPECT_EQ(judged.attr(10, 15), 0x1F);
    EXPECT_FALSE(judged.cursorOn);
    // One question of one: a right answer fills the whole bar.
    EXPECT_EQ(judged.ch(18, 20) == 219, c.correct);
    EXPECT_EQ(r.traceHas("tone 220 200"), c.correct);
    EXPECT_EQ(r.traceHas("tone 200 2"), !c.correct);
  }
}

TEST(QuizplayTestMode, ARunAsksEachDrawnQuestionAndEndsWithItsBand) {
  RecordHeaderTexts h;
  h.voice = "";
  h.startCommand = "";
  h.fixed = "Y";
  TempDir dir;
  dir.write("T.TST", buildTestFile(testRecords(2, h)));
  // Every fixture question takes "KEY": one right answer, one wrong.
  const RunResult r = runProgram(Program::Quizplay, dir, {"T.TST"},
                                 R"("p" "x" "key" Enter "c" "no" Enter "c" snap "x" Enter)");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(r.traceHas("end-of-input"));
  ASSERT_EQ(r.snapshots.size(), 1u);
  // 1 of 2 is 50 %: the fifth message, and 25 cells of the bar.
  EXPECT_NE(r.snapshots[0].row(19).find("m5"), std::string::npos);
  EXPECT_EQ(r.snapshots[0].ch(42, 20), 219);
  EXPECT_NE(r.snapshots[0].ch(43, 20), 219);
}

}  // namespace
}  // namespace lp::test
