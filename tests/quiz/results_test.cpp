// The score panel, the bar, the percentage and band rules, the answer sounds
// and the band's result message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quiz/files/file_description.h"
#include "quiz/results/results.h"
#include "quiz/run/run_setup.h"
#include "tests/quiz/quiz_rig.h"

namespace lp::test {
namespace {

// Checks the end-of-quiz display, from the arithmetic of a score to what the learner sees and
// hears. Percentage, bar length and band are computed from score and chosen, and the band selects
// the message that showResultMessage centres on the panel's top row or plays. The screen tests
// read the rig's physical screen, often filled with 'x' first so that untouched cells can be told
// from blanked ones. Waits and sounds are judged by the fake clock, the keys left in the queue and
// the trace lines.
constexpr uint8_t kPanel = 0x30;  // black on cyan

// Each message names its own band, so finding "band 7" on the screen proves which one was
// selected.
FileDescription describedBands() {
  FileDescription d;
  d.title = "Rivers";
  for (size_t i = 0; i < d.resultMessages.size(); ++i)
    d.resultMessages[i] = "band " + std::to_string(i + 1);
  return d;
}

TEST(QuizScoreBar, PercentLengthAndBand) {
  // The bar has one cell per two percent, rounded down: 33 gives 16. It is at least one cell for
  // any correct answer and loses one above 45, so 92 gives 46 - 1 = 45 and 100 gives 49, the full
  // track. The band is the percentage divided by ten, rounded down, but never below 1: 67 gives 6
  // and 13 gives 1.
  struct Case {
    int score, chosen;
    int percent, length, band;
  };
  const std::vector<Case> cases = {
      {0, 7, 0, 0, 1},    // nothing shows, the lowest band
      {1, 100, 1, 1, 1},  // a single correct answer always shows
      {1, 3, 33, 16, 3},       {2, 3, 67, 33, 6},
      {1, 8, 13, 6, 1},  // 12.5 rounds up
      {1, 2, 50, 25, 5},       {9, 10, 90, 45, 9},
      {23, 25, 92, 45, 9},  // above 45 cells the bar loses one
      {19, 20, 95, 46, 9},     {10, 10, 100, 49, 10},
      {199, 200, 100, 49, 10},  // 99.5 rounds up to the full score
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " of " + std::to_string(c.chosen));
    EXPECT_EQ(percentScore(c.score, c.chosen), c.percent);
    EXPECT_EQ(scoreBarLength(c.score, c.chosen), c.length);
    EXPECT_EQ(scoreBand(c.score, c.chosen), c.band);

    QuizRig rig;
    drawScorePanel(rig.p());
    updateScoreBar(rig.p(), c.score, c.chosen);
    const TextScreen& s = rig.screen();
    // Columns 18 to 66 are the 49 cells of the track. A length of 16 fills columns 18 to 33 and
    // leaves the rest black.
    for (int col = 18; col <= 66; ++col) {
      const bool inBar = col < 18 + c.length;
      SCOPED_TRACE(col);
      EXPECT_EQ(s.ch(col, 20), inBar ? 219 : ' ');
      EXPECT_EQ(s.attr(col, 20), inBar ? 0x0E : 0x00);
    }
    EXPECT_EQ(s.attr(67, 20), kPanel);
  }
}

TEST(QuizScorePanel, TrackBracketAndScale) {
  QuizRig rig;
  rig.p().display.physical.fill('x', 0x12);
  drawScorePanel(rig.p());
  const TextScreen& s = rig.screen();
  EXPECT_EQ(rig.text(4, 19, 74), std::string(74, ' '));
  EXPECT_EQ(rig.text(4, 20, 14), "    Score :   ");
  // The corners stand in columns 17 and 67, just outside the track, with the 49 line characters
  // under its cells.
  EXPECT_EQ(rig.text(17, 21, 51), "\xC0" + std::string(49, '\xC4') + "\xD9");
  // Twenty percent is ten columns, in step with the bar's two percent per cell.
  EXPECT_EQ(rig.text(17, 22, 53), "0         20        40        60        80        100");
  EXPECT_EQ(rig.text(70, 22, 8), std::string(8, ' '));
  for (int row = 19; row <= 22; ++row) {
    EXPECT_EQ(s.attr(4, row), kPanel);
    EXPECT_EQ(s.attr(77, row), kPanel);
    EXPECT_EQ(s.ch(3, row), 'x');
    EXPECT_EQ(s.ch(78, row), 'x');
  }
  EXPECT_EQ(s.attr(17, 20), kPanel);
  EXPECT_EQ(s.attr(18, 20), 0x00);
  EXPECT_EQ(s.ch(1, 18), 'x');
  EXPECT_EQ(s.ch(1, 23), 'x');
}

TEST(QuizResultMessage, CentredInTheBandsRowOrPlayed) {
  struct Case {
    const char* what;
    int score, chosen;
    std::string message;  // placed in the band the score falls in
    std::string row;      // columns 4 to 76 of row 19 afterwards; empty: untouched
  };
  // The row is 73 columns wide. "Well done" leaves 64, so 32 on each side; "Try it" leaves 67, so
  // 33 on the left and 34 on the right.
  const std::vector<Case> cases = {
      {"odd room goes right", 9, 10, "Well done",
       std::string(32, ' ') + "Well done" + std::string(32, ' ')},
      {"even length", 0, 4, "Try it", std::string(33, ' ') + "Try it" + std::string(34, ' ')},
      {"an empty message blanks the row", 10, 10, "", std::string(73, ' ')},
      {"a media string is played instead", 5, 10, "#D2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuizRig rig;
    rig.p().display.physical.fill('x', 0x12);
    FileDescription d = describedBands();
    // Bands count from 1 and the array from 0: 9 of 10 is band 9, stored at index 8.
    d.resultMessages[static_cast<size_t>(scoreBand(c.score, c.chosen) - 1)] = c.message;
    showResultMessage(rig.ctx, d, c.score, c.chosen);
    // An empty row here means untouched, unlike an empty message, whose expected row is 73 spaces.
    if (c.row.empty()) {
      EXPECT_EQ(rig.text(1, 19, 80), std::string(80, 'x'));
      EXPECT_GE(rig.fe.clockMs, 2000);  // the two seconds' wait was played
    } else {
      EXPECT_EQ(rig.text(4, 19, 73), c.row);
      EXPECT_EQ(rig.screen().attr(4, 19), 0x31);
      EXPECT_EQ(rig.text(77, 19, 4), "xxxx");
    }
  }
}

TEST(QuizRunEnd, MessageThenTheAnyKeyBarUntilAKey) {
  QuizRig rig;
  RunState run;
  run.chosen = 4;
  run.score = 3;
  // The wait should take 'a' and leave 'z', which the readKey below then finds.
  rig.fe.key('a').key('z');
  finishRun(rig.ctx, describedBands(), run);
  // 3 of 4 is 75 percent, which falls in band 7.
  EXPECT_NE(rig.text(4, 19, 73).find("band 7"), std::string::npos);
  EXPECT_NE(rig.text(1, 24, 80).find("Press any key"), std::string::npos);
  EXPECT_EQ(readKey(rig.p()), 'z');  // one key ended the wait

  // A run left with Quit ends without either.
  QuizRig quit;
  // The score stays the same, so only keepGoing can make the difference. The blank row shows that
  // no message was drawn, and the unread 'z' that no key was awaited.
  run.keepGoing = false;
  quit.fe.key('z');
  finishRun(quit.ctx, describedBands(), run);
  EXPECT_EQ(quit.text(1, 19, 80), std::string(80, ' '));
  EXPECT_EQ(readKey(quit.p()), 'z');
}

TEST(QuizAnswerSounds, ToneAndBuzz) {
  QuizRig rig;
  playCorrectTone(rig.p());
  EXPECT_EQ(rig.traceLines(), (std::vector<std::string>{"tone 220 200"}));

  QuizRig buzz;
  playWrongBuzz(buzz.p());
  std::vector<std::string> expected;
  // The buzz is thirty pairs of tone and pause, and the comparison covers their order as well as
  // their number.
  for (int i = 0; i < 30; ++i) {
    expected.push_back("tone 200 2");
    expected.push_back("pause 20");
  }
  EXPECT_EQ(buzz.traceLines(), expected);
}

}  // namespace
}  // namespace lp::test
