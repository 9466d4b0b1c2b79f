// The run set-up the three modes share: the count prompt, the random draw,
// the opening text, the question screen and a question's information.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/termination.h"
#include "quiz/run/run_setup.h"
#include "tests/quiz/quiz_rig.h"

namespace lp::test {
namespace {

// The tests work on a QuizRig: they queue the keys, call one set-up function, then compare its
// result and the screen with fixed values. Where a call may read keys, a 'z' is queued last and
// read back afterwards, so a call that takes too much or too little input fails. Functions that
// draw a box and wait are ended by a queued break, which leaves the box on the screen to be
// checked. The draw tests need no keys and look only at the table that was filled.
TEST(QuizQuestionCount, TypedAnswers) {
  struct Case {
    const char* what;
    int total, minimum;
    std::vector<std::string> lines;  // each typed and ended with Enter
    // Empty means that no run follows: the number was below the minimum or the line was empty. A
    // number that is too high is lowered instead.
    std::optional<int> chosen;
  };
  // The upper limit is the smaller of the total and 100: 25 of 10 gives 10, 120 of 150 gives 100.
  // Text that is no number asks again, but twenty digits still count as a number, though they
  // overflow 64 bits, and give the total.
  const std::vector<Case> cases = {
      {"a count within the file", 10, 1, {"4"}, 4},
      {"the minimum itself", 10, 2, {"2"}, 2},
      {"above the total asks every question", 10, 1, {"25"}, 10},
      {"zero", 10, 1, {"0"}, std::nullopt},
      {"below the quiz mode's minimum", 10, 2, {"1"}, std::nullopt},
      {"negative", 10, 1, {"-3"}, std::nullopt},
      {"empty", 10, 1, {""}, std::nullopt},
      {"not a number asks again", 10, 1, {"three", "4x", "3"}, 3},
      {"not a number, then empty", 10, 1, {"x", ""}, std::nullopt},
      {"blanks around the digits", 10, 1, {"  6 "}, 6},
      {"too long for any number", 10, 1, {"99999999999999999999"}, 10},
      {"the draw table holds a hundred", 150, 1, {"120"}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuizRig rig;
    for (const std::string& line : c.lines) rig.fe.keys(line).key(keys::kEnter);
    rig.fe.key('z');
    EXPECT_EQ(askQuestionCount(rig.ctx, c.total, c.minimum), c.chosen);
    EXPECT_EQ(readKey(rig.p()), 'z');  // every line was read, and no more
  }
}

TEST(QuizQuestionCount, PromptOnTheBottomRows) {
  QuizRig rig;
  // The fill differs from what the prompt writes in both character and colour, so untouched cells
  // can be told from cleared ones.
  rig.p().display.physical.fill('x', 0x12);
  rig.p().display.textAttr = 0x1E;
  rig.fe.keys("7").key(keys::kEnter);
  EXPECT_EQ(askQuestionCount(rig.ctx, 12, 1), 7);
  const std::string prompt = "Total Questions = 12  How many questions do you want to try ? ";
  // One blank, 62 characters of prompt, the typed 7 and 16 blanks make up the 80 columns.
  EXPECT_EQ(rig.text(1, 24, 80), " " + prompt + "7" + std::string(80 - 2 - prompt.size(), ' '));
  EXPECT_EQ(rig.screen().attr(2, 24), 0x1E);
  EXPECT_EQ(rig.text(1, 25, 80), std::string(80, ' '));
  // The row is blank, so only the background half of the attribute matters; the foreground is left
  // open.
  EXPECT_EQ(rig.screen().attr(1, 25) & 0xF0, 0x00);
  EXPECT_EQ(rig.screen().ch(1, 23), 'x');
}

TEST(QuizQuestionCount, FixedCountAndTooFewQuestionsAskNothing) {
  struct Case {
    const char* what;
    bool fixedCount;
    int total, minimum;
    std::optional<int> chosen;
  };
  // A fixed count takes the whole file without asking, yet both limits still hold: 140 becomes
  // 100, and one question stays too few where two are needed.
  const std::vector<Case> cases = {
      {"fixed count", true, 9, 1, 9},
      {"fixed count of a large file", true, 140, 1, 100},
      {"fixed count, one question in a quiz", true, 1, 2, std::nullopt},
      {"one question in a quiz", false, 1, 2, std::nullopt},
      {"no questions", false, 0, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuizRig rig;
    rig.flags.fixedCount = c.fixedCount;
    rig.p().display.physical.fill('x', 0x12);
    rig.fe.key('z');
    EXPECT_EQ(askQuestionCount(rig.ctx, c.total, c.minimum), c.chosen);
    EXPECT_EQ(readKey(rig.p()), 'z');
    // The fill is still there, so the prompt was not even drawn.
    EXPECT_EQ(rig.text(1, 24, 80), std::string(80, 'x'));
  }
}

TEST(QuizDraw, DistinctNumbersOfTheFileInTheTable) {
  struct Case {
    int chosen, total;
    // How many leading entries hold a number: the smaller of chosen and total, but at least 1.
    int filled;
  };
  const std::vector<Case> cases = {
      {1, 1, 1},       {5, 5, 5},        {3, 40, 3},
      {100, 100, 100}, {100, 3000, 100}, {8, 3, 3},  // never more than the file holds
      {1, 0, 1},                                     // the draw always makes an entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.chosen) + " of " + std::to_string(c.total));
    QuizRig rig;
    DrawTable table;
    // Stale values from an earlier draw; the zeros expected behind the filled part show that the
    // draw clears the whole table.
    table.entries.fill(77);
    drawQuestionNumbers(rig.p(), c.chosen, c.total, table);
    std::vector<int> drawn(table.entries.begin(), table.entries.begin() + c.filled);
    for (int n : drawn) {
      EXPECT_GE(n, 1);
      // With a total of 0 the one entry made is 1, hence the lower bound on the limit.
      EXPECT_LE(n, std::max(c.total, 1));
    }
    std::sort(drawn.begin(), drawn.end());
    // Sorting puts equal numbers side by side, so finding no equal neighbours proves that no
    // question is drawn twice.
    EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end());
    for (size_t i = static_cast<size_t>(c.filled); i < table.entries.size(); ++i)
      EXPECT_EQ(table.entries[i], 0);
  }
}

TEST(QuizDraw, OrderFollowsTheRandomNumbers) {
  // A whole file drawn twice with one seed gives one order; the order is not
  // simply the file's (which ten draws from one seed would hardly give).
  QuizRig first, second;
  DrawTable a, b;
  drawQuestionNumbers(first.p(), 10, 10, a);
  drawQuestionNumbers(second.p(), 10, 10, b);
  EXPECT_EQ(a.entries, b.entries);
  DrawTable inOrder;
  for (int i = 0; i < 10; ++i) inOrder.entries[static_cast<size_t>(i)] = i + 1;
  EXPECT_NE(a.entries, inOrder.entries);
}

// Runs SHOW with a break as the only input, so the screen stays as it was
// while the wait was going on.
template <typename Show>
void showUntilBreak(QuizRig& rig, Show show) {
  rig.fe.breakKey();
  // The exception leaves SHOW before its normal closing step; a SHOW that came back without
  // waiting would fail here.
  EXPECT_THROW(show(), Termination);
}

TEST(QuizOpeningText, BoxAsHighAsTheLastLine) {
  QuizRig rig;
  OpeningText text;
  text.lines[0] = "Welcome";
  text.lines[2] = "Good luck, reader";  // 17 wide: left (80 - 17) / 2 = 31
  // last = 3: top (24 - 3) / 2 = 10, the box from (29, 10) to (50, 14).
  showUntilBreak(rig, [&] { showOpeningText(rig.p(), text, "Rivers"); });
  EXPECT_NE(rig.text(1, 1, 80).find("Rivers"), std::string::npos);
  // Read from one column left of the box to one right of it, so the shaded title screen must reach
  // both edges.
  EXPECT_EQ(rig.text(28, 10, 24), "\xB2\xC9" + std::string(20, '\xCD') + "\xBB\xB2");
  // Lines are not centred one by one: each starts at column 31, where the widest line puts the
  // left edge. One blank, 7 letters and 12 blanks fill the 20 columns inside.
  EXPECT_EQ(rig.text(29, 11, 22), "\xBA Welcome" + std::string(12, ' ') + "\xBA");
  // The empty line between two used ones keeps its row.
  EXPECT_EQ(rig.text(29, 12, 22), "\xBA" + std::string(20, ' ') + "\xBA");
  EXPECT_EQ(rig.text(29, 13, 22), "\xBA Good luck, reader  \xBA");
  EXPECT_EQ(rig.text(29, 14, 22), "\xC8" + std::string(20, '\xCD') + "\xBC");
  EXPECT_EQ(rig.screen().ch(29, 15), 178);
  EXPECT_EQ(rig.screen().attr(31, 11), 0x71);
  EXPECT_NE(rig.text(1, 24, 80).find("Press any key"), std::string::npos);
}

TEST(QuizOpeningText, KeyClosesTheBoxAndBlankTextShowsNothing) {
  QuizRig rig;
  OpeningText text;
  // Leading empty lines count towards the height: last = 11, so the box runs from (31, 6) to (49,
  // 18), and row 11 crosses it.
  text.lines[10] = "last line only";
  rig.fe.key('a').key('z');
  showOpeningText(rig.p(), text, "Rivers");
  EXPECT_EQ(rig.text(30, 11, 20), std::string(20, '\xB2'));  // the title screen beneath
  EXPECT_EQ(readKey(rig.p()), 'z');

  QuizRig blank;
  blank.p().display.physical.fill('x', 0x12);
  OpeningText spaces;
  // A line of spaces counts as empty. With nothing to show, the function returns before it draws
  // the title screen or reads a key.
  spaces.lines[3] = "   ";
  blank.fe.key('z');
  showOpeningText(blank.p(), spaces, "Rivers");
  EXPECT_EQ(blank.text(1, 1, 80), std::string(80, 'x'));
  EXPECT_EQ(readKey(blank.p()), 'z');
}

TEST(QuizQuestionScreen, AreasLinesAndTheHelpOfTheChoiceMode) {
  for (QuestionScreenKind kind : {QuestionScreenKind::MultipleChoice, QuestionScreenKind::Test}) {
    const bool choice = kind == QuestionScreenKind::MultipleChoice;
    SCOPED_TRACE(choice ? "multiple choice" : "test");
    QuizRig rig;
    const QuestionLines lines = {"Which river", "is longest?", "", "(one answer)"};
    showQuestionScreen(rig.p(), "Rivers", 2, 5, 4, lines, kind);
    const TextScreen& s = rig.screen();
    EXPECT_EQ(rig.text(10, 3, 17), "Question #2 of 5.");
    EXPECT_EQ(s.attr(10, 3), 0x71);
    EXPECT_EQ(rig.text(10, 5, 11), "Which river");
    // The empty third line still takes row 7, which puts the fourth on row 8.
    EXPECT_EQ(rig.text(10, 8, 12), "(one answer)");
    EXPECT_EQ(s.attr(10, 5), 0x70);
    EXPECT_EQ(s.attr(4, 3), 0x70);
    // The answer area's top border covers the question area's last row.
    EXPECT_EQ(rig.text(4, 10, 2), "\xC9\xCD");
    EXPECT_EQ(s.attr(5, 12), 0x1E);
    EXPECT_EQ(rig.text(4, 18, 1), "\xC8");
    // 4 of 5 is 80 %: 40 cells of the bar.
    EXPECT_EQ(s.ch(57, 20), 219);
    // The first cell past the 40 filled ones.
    EXPECT_EQ(s.ch(58, 20), ' ');
    const std::string help =
        "Use Arrow keys or Mouse to move.  <ENTER> or Mouse Left Button to select.";
    if (choice) {
      EXPECT_EQ(rig.text(5, 24, static_cast<int>(help.size())), help);
      EXPECT_EQ(s.attr(1, 25), 0x30);
    } else {
      // The test mode shares the layout but must not offer the arrow-key help.
      EXPECT_EQ(rig.text(1, 24, 80).find("Arrow"), std::string::npos);
    }
  }
}

TEST(QuizInformation, LinesInABoxUnderTheAnswerArea) {
  QuizRig rig;
  InformationLines lines;
  lines[0] = "The Nile";
  lines[2] = "runs 6650 km north.";  // 19 wide: left (80 - 19) / 2 = 30
  // last = 3: the box from (28, 14) to (51, 18).
  showUntilBreak(rig, [&] { showInformation(rig.ctx, lines); });
  EXPECT_EQ(rig.text(28, 14, 24), "\xC9" + std::string(22, '\xCD') + "\xBB");
  EXPECT_EQ(rig.text(28, 15, 24), "\xBA The Nile" + std::string(13, ' ') + "\xBA");
  // The box is 24 columns wide: two borders, one blank before the text, 19 characters and two
  // blanks after them.
  EXPECT_EQ(rig.text(28, 17, 24), "\xBA runs 6650 km north.  \xBA");
  EXPECT_EQ(rig.text(28, 18, 24), "\xC8" + std::string(22, '\xCD') + "\xBC");
  EXPECT_EQ(rig.screen().attr(30, 15), 0x4F);
  // The cursor has to stay hidden for as long as the box waits.
  EXPECT_FALSE(rig.p().display.cursor.visible);
  EXPECT_NE(rig.text(1, 24, 80).find("Press any key"), std::string::npos);
}

TEST(QuizInformation, MediaLinesArePlayedAndNoBoxIsShown) {
  QuizRig rig;
  rig.p().display.physical.fill('x', 0x12);
  InformationLines lines;
  // One media line is enough to suppress the text, even text that comes before it.
  lines[0] = "Text that is not shown";
  lines[1] = "#D1";
  // The empty lines in between do not end the playing: the two waits, 1 and 2 seconds, add up to
  // the 3000 ms checked below.
  lines[4] = "#D2";
  showInformation(rig.ctx, lines);
  EXPECT_GE(rig.fe.clockMs, 3000);  // both waits were played
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rig.text(1, row, 80), std::string(80, 'x'));
}

}  // namespace
}  // namespace lp::test
