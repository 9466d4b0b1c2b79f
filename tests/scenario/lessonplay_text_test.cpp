// Text lines as the lesson player writes them: "~" codes, text variables and
// hypertext buttons, and the lines after them.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// Each test plays a short script in a fresh lesson, then compares the last screen, the trace or
// the exit code with fixed expectations. Columns and rows count from 1, and an attribute byte
// holds the background in its high digit and the foreground in its low digit. Keys are passed only
// where a script has to be answered.
struct Cell {
  int col;
  char ch;
  uint8_t attr;
};

TEST(LessonplayText, TildeCodesChangeColoursAndWriteCharacters) {
  // Codes take up no column: in "~Y~IWarning~N text" the word fills columns 1 to 7 and the blank
  // column 8, so "t" is expected in column 9. "~I" adds the bright bit, turning 0x16 into 0x1E,
  // and a second "~F" takes the blink bit 0x80 off again.
  const struct {
    const char* line;
    Cell cell;  // on row 1
  } cases[] = {
      {"x", {1, 'x', kNormalAttr}},
      {"~Bx", {1, 'x', 0x11}},
      {"~Cx", {1, 'x', 0x13}},
      {"~Gx", {1, 'x', 0x12}},
      {"~Mx", {1, 'x', 0x15}},
      {"~Rx", {1, 'x', 0x14}},
      {"~Wx", {1, 'x', 0x17}},
      {"~Yx", {1, 'x', 0x16}},
      {"~Zx", {1, 'x', 0x10}},
      {"~Y~Ix", {1, 'x', 0x1E}},
      {"~I~Yx", {1, 'x', 0x16}},  // "~Y" after "~I" sets plain brown again
      {"~Fx", {1, 'x', 0x9E}},
      {"~F~Fx", {1, 'x', 0x1E}},
      {"~bx", {1, 'x', 0x1E}},
      {"~cx", {1, 'x', 0x3E}},
      {"~gx", {1, 'x', 0x2E}},
      {"~mx", {1, 'x', 0x5E}},
      {"~rx", {1, 'x', 0x4E}},
      {"~wx", {1, 'x', 0x7E}},
      {"~yx", {1, 'x', 0x6E}},
      {"~zx", {1, 'x', 0x0E}},
      {"~Hx", {1, 'x', kHighlightAttr}},
      {"~H~Nx", {1, 'x', kNormalAttr}},
      {"~Ex", {1, 'x', 0x0E}},  // the page colours before any "#EF"
      {"~~x", {1, '~', kNormalAttr}},
      {"~~x", {2, 'x', kNormalAttr}},
      {"~qx", {1, 'q', kNormalAttr}},
      {"~Dx", {1, 'x', kNormalAttr}},
      {"~Y~IWarning~N text", {1, 'W', 0x1E}},
      {"~Y~IWarning~N text", {9, 't', kNormalAttr}},
      {"a~", {2, ' ', 0x07}},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(c.line);
    const Snapshot& s = r.last();
    // The cast keeps both sides unsigned, since plain char may be signed.
    EXPECT_EQ(s.ch(c.cell.col, 1), static_cast<uint8_t>(c.cell.ch)) << c.line;
    EXPECT_EQ(s.attr(c.cell.col, 1), c.cell.attr) << c.line;
  }
}

TEST(LessonplayText, ColoursHoldIntoTheNextLine) {
  Lesson lesson;
  const RunResult r = lesson.play("~Rred\nstill");
  const Snapshot& s = r.last();
  // Column 1 of row 2 is the "s" of "still", so the line break must not reset the colour.
  EXPECT_EQ(s.attr(1, 2), 0x14);
}

TEST(LessonplayText, TypingFlagsClickOrSlowEachCharacter) {
  Lesson lesson;
  const RunResult r = lesson.play("~Kab~k~Scd~sef");
  // "a" and "b" each give a tone and a pause of 30, "c" and "d" a pause of 80 alone, and "e" and
  // "f" nothing once both flags are off.
  const std::vector<std::string> expected = {"tone 800 1", "pause 30", "tone 800 1",
                                             "pause 30",   "pause 80", "pause 80"};
  std::vector<std::string> sounds;
  for (const auto& line : r.trace) {
    if (line.starts_with("tone") || line.starts_with("pause")) sounds.push_back(line);
  }
  EXPECT_EQ(sounds, expected);
  EXPECT_EQ(r.last().text(1, 1, 6), "abcdef");
}

TEST(LessonplayText, TextVariableIsTypedInAndPrinted) {
  const struct {
    const char* script;
    const char* keys;
    const char* row2;
  } cases[] = {
      {"#Y3\nName: ~U3!", "\"Ann\" Enter", "Name: Ann!"},
      {"#Y12\n~U9.", "\"Bo\" Enter", "Bo."},         // above 9 is 9
      {"#Y1\n~U12", "\"Cy\" Enter", "Cy2"},          // one digit only
      {"#Y0\n<~U0>", "Enter \"Di\" Enter", "<Di>"},  // an empty line is asked again
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(c.script, c.keys);
    // The expected text sets how many columns are read, so whatever follows it on row 2 goes
    // unchecked.
    EXPECT_EQ(r.last().text(1, 2, static_cast<int>(std::string(c.row2).size())), c.row2)
        << c.script;
  }
}

TEST(LessonplayText, TextVariableNumberMustBeADigit) {
  Lesson lesson;
  const RunResult r = lesson.play("before~Ux after\nnot reached", "Enter");
  EXPECT_TRUE(traceHasLine(r, "message Problem with the number in this Command."));
  EXPECT_EQ(r.exitCode, 0);  // the chapter ends instead of waiting
}

TEST(LessonplayText, HypertextButtonTakesItsTextAndTwoBlanksInTheButtonColours) {
  Lesson lesson;
  const RunResult r = lesson.play("#C5\nPress |Enter| now\nnext");
  const Snapshot& s = r.last();
  EXPECT_EQ(s.text(5, 1, 17), "Press  Enter  now");
  // From column 5, "Press " ends at column 10; the button's blanks are columns 11 and 17 around
  // "Enter" in 12 to 16, replacing the bars.
  for (int col = 11; col <= 17; ++col) EXPECT_EQ(s.attr(col, 1), kButtonAttr) << col;
  EXPECT_EQ(s.attr(10, 1), kNormalAttr);
  EXPECT_EQ(s.attr(18, 1), kNormalAttr);
  EXPECT_EQ(s.text(5, 2, 4), "next");
}

TEST(LessonplayText, ButtonErrorsEndTheChapter) {
  // The buttons of one screen add up over its lines.
  std::string fiftyOne;
  // The break falls before the 27th button, giving lines of 26 and 25, so neither passes 50 alone.
  // Each button is three columns wide, so the longer line needs 78.
  for (int i = 0; i < 51; ++i) fiftyOne += i == 26 ? "\n|b|" : "|b|";
  const struct {
    std::string line;
    std::string message;
  } cases[] = {
      {fiftyOne, "There are more than 50 HyperText buttons on this screen"},
      {"|" + std::string(31, 'x') + "|", "HypertText Button exceeds the 30 character limit"},
      {"|never closed", "HypertText Button exceeds the 30 character limit"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(c.line, "Enter");
    EXPECT_TRUE(traceHasLine(r, "message " + c.message)) << c.line;
    EXPECT_EQ(r.exitCode, 0) << c.line;
  }
  // Thirty characters fit.
  Lesson lesson;
  const RunResult r = lesson.play("|" + std::string(30, 'x') + "|");
  // Exit code 3, unlike the 0 of the error cases, shows that this button did not end the chapter.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.last().text(1, 1, 32), " " + std::string(30, 'x') + " ");
}

}  // namespace
}  // namespace lp::test
