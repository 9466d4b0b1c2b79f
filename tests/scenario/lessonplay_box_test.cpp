// "#B" in whole lessons: plain, exploding, shadowed and pop-up boxes, their
// frames, the lines written in them and the colours afterwards.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

TEST(LessonplayBox, PlainBoxWithCentredLines) {
  Lesson lesson;
  const RunResult r = lesson.play("#BN,10,5,70,10,2,0,1,2\nFirst line\nSecond\nAfter");
  const Snapshot& s = r.last();
  EXPECT_EQ(s.ch(10, 5), 201);
  EXPECT_EQ(s.ch(70, 10), 188);
  EXPECT_EQ(s.ch(40, 5), 205);
  EXPECT_EQ(s.ch(10, 7), 186);
  EXPECT_EQ(s.attr(10, 5), kNormalAttr);
  // Centred within 57 columns from column 12: "First line" (10) starts 23 in.
  EXPECT_EQ(s.text(12 + 23, 6, 10), "First line");
  EXPECT_EQ(s.text(12 + 25, 7, 6), "Second");
  // The colours before the box are back; the text goes on below the lines.
  EXPECT_EQ(s.text(12, 8, 5), "After");
  EXPECT_EQ(s.attr(12, 8), kNormalAttr);
}

TEST(LessonplayBox, FrameStylesAndKinds) {
  const struct {
    const char* command;
    uint8_t corner, top, side;  // 0: no box at all
    bool pauses;
  } cases[] = {
      {"#BN,5,5,20,9,0,0,0,0,15,1", ' ', ' ', ' ', false},
      {"#BN,5,5,20,9,1,0,0,0,15,1", 218, 196, 179, false},
      {"#BN,5,5,20,9,3,0,0,0,15,1", 214, 196, 186, false},
      {"#BN,5,5,20,9,4,0,0,0,15,1", 213, 205, 179, false},
      {"#BN,5,5,20,9,6,0,0,0,15,1", 6, 6, 6, false},
      {"#BN,5,5,20,9,42,0,0,0,15,1", '*', '*', '*', false},
      {"#BN,5,5,20,9,1,1,0,0,15,1", 218, 196, 179, true},
      {"#BN,5,5,20,9,1,2,0,0,15,1", 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(std::string("#EF,7,4\n") + c.command);
    const Snapshot& s = r.last();
    if (c.corner == 0) {
      EXPECT_EQ(s.attr(5, 5), 0x47) << c.command;
      continue;
    }
    EXPECT_EQ(s.ch(5, 5), c.corner) << c.command;
    EXPECT_EQ(s.ch(10, 5), c.top) << c.command;
    EXPECT_EQ(s.ch(5, 7), c.side) << c.command;
    EXPECT_EQ(s.ch(10, 7), ' ') << c.command;
    EXPECT_EQ(s.attr(10, 7), 0x1F) << c.command;
    EXPECT_EQ(r.traceHas("pause"), c.pauses) << c.command;
  }
}

TEST(LessonplayBox, ShadowedBoxFallsLeftAndBelow) {
  Lesson lesson;
  const Snapshot s = lesson.play("#BS,10,5,40,12,1,8,0,0").last();
  EXPECT_EQ(s.ch(10, 5), 218);
  for (int row = 6; row <= 13; ++row) {
    EXPECT_EQ(s.ch(9, row), 219) << row;
    EXPECT_EQ(s.attr(9, row), 0x08) << row;
  }
  EXPECT_EQ(s.ch(9, 5), ' ');
  for (int col = 10; col <= 38; ++col) EXPECT_EQ(s.ch(col, 13), 219) << col;
  EXPECT_EQ(s.ch(39, 13), ' ');
  EXPECT_EQ(s.ch(41, 6), ' ');
  // Only with the extended commands.
  Lesson plain;
  EXPECT_EQ(plain.play("#BS,10,5,40,12,1,8,0,0", "", 1).last().ch(10, 5), ' ');
}

TEST(LessonplayBox, PopUpBoxStaysItsTimeAndRestoresTheScreen) {
  const struct {
    const char* delay;  // after the colours
    const char* keys;
    bool timedOut;
  } cases[] = {
      {",50", "wait:4900 snap wait:200 snap", true},
      {"", "wait:59900 snap wait:200 snap", true},
      {",0", "wait:100000 snap Enter snap", false},
      // 40 000 ms kept in 16 bits is below zero: no time limit either.
      {",400", "wait:100000 snap Enter snap", false},
      {",50", "snap Space snap", false},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r =
        lesson.play(std::string("#C21,R10\nUnder the box\n#BO,20,8,60,14,6,0,0,1,15,1") + c.delay +
                        "\nPop-up text\n#C1,R1\nDone",
                    c.keys);
    ASSERT_GE(r.snapshots.size(), 2u) << c.delay;
    const Snapshot& open = r.snapshots[0];
    EXPECT_EQ(open.ch(20, 8), 218) << c.delay;
    EXPECT_EQ(open.attr(30, 10), 0x1F) << c.delay;
    EXPECT_EQ(open.text(22, 9, 11), "Pop-up text") << c.delay;
    // The shadow: right of and below the box.
    EXPECT_EQ(open.attr(61, 10), 0x08) << c.delay;
    const Snapshot& after = r.snapshots[1];
    EXPECT_EQ(after.text(21, 10, 13), "Under the box") << c.delay;
    EXPECT_EQ(after.ch(20, 8), ' ') << c.delay;
    EXPECT_EQ(after.attr(61, 10), 0x07) << c.delay;
    EXPECT_EQ(after.text(1, 1, 4), "Done") << c.delay;
    EXPECT_EQ(after.attr(1, 1), kNormalAttr) << c.delay;
  }
}

TEST(LessonplayBox, TheChapterEndingWhileLinesAreReadEndsWithoutTheWait) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", "#BO,20,8,60,14,1,0,0,3\nOne\nTwo");
  // No wait for a key: the lesson ends before the empty script is asked for input.
  const RunResult r = lesson.run("");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(r.traceHas("end-of-input"));
}

TEST(LessonplayBox, BadNumbersDrawNothing) {
  for (const char* command :
       {"#BN,10,5,70,x,2,0,1,2", "#BS,10,5,70,10,2,0,1", "#BO,1,1,9,9,1,0,0,0,1,2,x"}) {
    Lesson lesson;
    const RunResult r = lesson.play(command, "Enter");
    EXPECT_TRUE(traceHasLine(r, "message Problem with the number in this Command.")) << command;
  }
}

TEST(LessonplayBox, BoxesRunningOffTheScreenAreClipped) {
  const struct {
    const char* command;
    int col, row;
    uint8_t shown;
  } cases[] = {
      {"#BN,70,20,100,30,1,0,0,0", 70, 20, 218},
      {"#BN,70,20,100,30,1,0,0,0", 80, 20, 196},
      {"#BN,70,20,100,30,1,1,0,0", 70, 25, 179},
      // The shadow's column would be column 0: only its row is drawn.
      {"#BS,1,1,10,5,1,8,0,0", 1, 6, 219},
      {"#BS,1,1,10,5,1,8,0,0", 9, 6, ' '},
      // Corners swapped: no box.
      {"#BN,20,10,10,5,1,0,0,0", 10, 5, ' '},
      {"#BN,-30000,-30000,30000,30000,1,0,0,0", 40, 1, ' '},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(c.command);
    EXPECT_EQ(r.last().ch(c.col, c.row), c.shown) << c.command << " at " << c.col << "," << c.row;
  }
  // A pop-up partly off the screen restores what it covered.
  Lesson lesson;
  const RunResult r =
      lesson.play("#C70,R25\nUnder\n#BO,60,20,100,30,6,0,0,0,15,1,1", "snap wait:200 snap");
  ASSERT_GE(r.snapshots.size(), 2u);
  EXPECT_EQ(r.snapshots[0].ch(60, 20), 218);
  EXPECT_EQ(r.snapshots[0].attr(75, 25), 0x1F);
  EXPECT_EQ(r.snapshots[1].text(70, 25, 5), "Under");
  EXPECT_EQ(r.snapshots[1].ch(60, 20), ' ');
}

TEST(LessonplayBox, APopUpInVirtualModeWritesItsLinesInTheSlotAndStillWaits) {
  Lesson lesson;
  const RunResult r = lesson.play(
      "#C1,R1\nOn screen\n#SK,V,2\n#BO,20,8,60,14,1,0,0,1,15,1,20\nIn the slot\n#SK,N\n#SK,M,2,3",
      "snap wait:1900 snap wait:200 snap");
  ASSERT_GE(r.snapshots.size(), 3u);
  // While it waits the physical screen is untouched.
  EXPECT_EQ(r.snapshots[0].text(1, 1, 9), "On screen");
  EXPECT_EQ(r.snapshots[0].ch(20, 8), ' ');
  EXPECT_EQ(r.snapshots[1].text(1, 1, 9), "On screen");
  // No window: the lines alone, in the box's colours, revealed with the slot.
  const Snapshot& s = r.last();
  EXPECT_EQ(s.text(22, 9, 11), "In the slot");
  EXPECT_EQ(s.attr(22, 9), 0x1F);
  EXPECT_EQ(s.ch(20, 8), ' ');
  EXPECT_EQ(s.attr(1, 1), 0x0E);
}

}  // namespace
}  // namespace lp::test
