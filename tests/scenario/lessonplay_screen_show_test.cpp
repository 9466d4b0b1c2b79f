// "#S" in whole lessons: scrolling, the slots with their slides and region
// effects, Virtual Mode and the whole-screen effects, copies and moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/screens/screen_file.h"
#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// Compares whole lines, so "pause 5" does not count "pause 50".
size_t countLines(const RunResult& r, const std::string& line) {
  return static_cast<size_t>(std::count(r.trace.begin(), r.trace.end(), line));
}

// Counts pauses of any length. Where this equals countLines for one length, the run made no pause
// of another length.
size_t countPauses(const RunResult& r) {
  return static_cast<size_t>(std::count_if(
      r.trace.begin(), r.trace.end(), [](const auto& l) { return l.rfind("pause ", 0) == 0; }));
}

// Rows 1 to 25 each start with their letter: A on row 1, B on row 2, ...
std::string letteredRows() {
  // The letters stand in column 1 and the rest of each row is blank, so row r shows 'A' + r - 1
  // and a moved row can be told by its letter. The tests rely on the line end after Y leaving A on
  // row 1.
  std::string lines = "#C1,R1\n";
  for (int row = 0; row < 25; ++row) lines += std::string(1, static_cast<char>('A' + row)) + "\n";
  return lines;
}

TEST(LessonplayScreenShow, ScrollsEachWayWithItsPause) {
  // The command gives direction, left, top, right, bottom, steps and an optional pause in units of
  // 10 ms: 7 is traced as 70. Without it, or with 0, the pause is 500 up or down and 150 sideways.
  // Up by 2 from row 5 brings the G of row 7 there; down by 3 takes A to row 4.
  const struct {
    const char* command;
    std::string pause;
    size_t steps;
    int col, row;   // a cell that changed
    uint8_t after;  // what it shows afterwards
  } cases[] = {
      // Rows 5-24 up by 20: all blank; row 25 stays.
      {"#SS,U,1,5,80,24,20", "pause 500", 20, 1, 5, ' '},
      {"#SS,U,1,5,80,24,2", "pause 500", 2, 1, 5, 'G'},
      {"#SS,D,1,1,80,25,3", "pause 500", 3, 1, 4, 'A'},
      {"#SS,D,1,1,80,25,3,7", "pause 70", 3, 1, 1, ' '},
      {"#SS,L,1,1,80,25,1", "pause 150", 1, 1, 3, ' '},
      {"#SS,R,1,1,80,25,2,0", "pause 150", 2, 3, 3, 'C'},
      {"#SS,R,1,1,80,25,2,5", "pause 50", 2, 1, 3, ' '},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(letteredRows() + c.command);
    // One pause for each step, and the next check rules out pauses of other lengths.
    EXPECT_EQ(countLines(r, c.pause), c.steps) << c.command;
    EXPECT_EQ(countPauses(r), c.steps) << c.command;
    EXPECT_EQ(r.last().ch(c.col, c.row), c.after) << c.command;
  }
  // A blank left behind is in the text colours; an unknown direction does nothing.
  Lesson lesson;
  const RunResult r = lesson.play(letteredRows() + "#SS,U,1,1,80,25,1\n#SS,X,1,1,80,25,4");
  EXPECT_EQ(r.last().ch(1, 1), 'B');
  EXPECT_EQ(r.last().attr(1, 25), kNormalAttr);
  EXPECT_EQ(countPauses(r), 1u);
}

TEST(LessonplayScreenShow, SlidesBringTheSavedScreenBackStepByStep) {
  // Sideways there is a step for each of the 80 columns, up or down one for each of the 25 rows.
  // That makes 80 * 5 = 400 ms against 25 * 50 = 1250 ms. N restores at once, without a pause.
  const struct {
    const char* direction;
    std::string pause;
    size_t steps;
  } cases[] = {
      {"N", "", 0},          {"L", "pause 5", 80},  {"R", "pause 5", 80},
      {"U", "pause 50", 25}, {"D", "pause 50", 25},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    // Writing "New" after the save changes the screen and moves the cursor, so finding column 7,
    // row 9 at the end proves that the slot kept its own cursor.
    const RunResult r = lesson.play(
        letteredRows() + "#C7,R9\n#SK,S,1\n#EF,7,0\n#C30,R20\nNew\n#SK,R," + c.direction + ",1");
    const Snapshot& s = r.last();
    EXPECT_EQ(countPauses(r), c.steps) << c.direction;
    // N has no pause text to look for; its total of 0 was checked above.
    if (c.steps > 0) {
      EXPECT_EQ(countLines(r, c.pause), c.steps) << c.direction;
    }
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(s.ch(1, row), 'A' + row - 1) << c.direction << " row " << row;
    }
    EXPECT_EQ(s.ch(30, 20), ' ') << c.direction;
    // The cursor saved with the screen comes back with it.
    EXPECT_EQ(s.cursorCol, 7) << c.direction;
    EXPECT_EQ(s.cursorRow, 9) << c.direction;
  }
}

TEST(LessonplayScreenShow, SlotsThatAreNotThereDoNothing) {
  // Some of these slots were never saved, some have numbers that hold nothing (0 and 13), and one
  // was discarded. In the last case slot 2 is filled, but X is no direction.
  for (const char* command :
       {"#SK,R,N,5", "#SK,R,L,5", "#SK,S,13\n#SK,R,N,13", "#SK,S,0\n#SK,R,N,0",
        "#SK,S,2\n#SK,D,2\n#SK,R,N,2", "#SK,P,N,5,1,1,10,10,1,1", "#SK,P,M,5,1,1,1,80,25",
        "#SK,M,5,3", "#SK,S,2\n#SK,R,X,2"}) {
    Lesson lesson;
    // "Old" is erased before "Shown" is written, so a blank first cell together with "Shown" on
    // row 3 means the screen was left alone.
    const RunResult r = lesson.play("#C1,R1\nOld\n#EF,7,0\n#C1,R3\nShown\n" + std::string(command));
    EXPECT_EQ(r.last().text(1, 3, 5), "Shown") << command;
    EXPECT_EQ(r.last().ch(1, 1), ' ') << command;
    EXPECT_EQ(countPauses(r), 0u) << command;
    EXPECT_FALSE(r.traceHas("message")) << command;
  }
}

TEST(LessonplayScreenShow, VirtualModeDrawsOffScreenUntilAnEffectShowsIt) {
  Lesson lesson;
  // The effect runs while slot 2 is still the screen drawn on, and it works on the physical one.
  // "#SK,N" then ends Virtual Mode, which is why "After" appears without another effect.
  const RunResult r = lesson.play(
      "#C1,R1\nOn screen\n#SK,V,2\n#C10,R12\nHidden text\n#SK,M,2,6\n#SK,N\n#C1,R24\nAfter", "", 5);
  const Snapshot& s = r.last();
  EXPECT_EQ(s.text(10, 12, 11), "Hidden text");
  // The wipe brought the whole slot, cleared to yellow on black, over row 1.
  EXPECT_EQ(s.ch(1, 1), ' ');
  EXPECT_EQ(s.attr(1, 1), 0x0E);
  EXPECT_EQ(countLines(r, "pause 45"), 25u);
  EXPECT_EQ(s.text(1, 24, 5), "After");
}

TEST(LessonplayScreenShow, VirtualModeKeepsThePhysicalScreenAndRefusesWaits) {
  // Each of these would wait for the user, who could not see what was drawn on the hidden screen.
  for (const char* waiting : {"#D0", "#W", "#M", "#JM,1", "#Y1"}) {
    Lesson lesson;
    const RunResult r = lesson.play(
        std::string("#C1,R1\nOn screen\n#C5,R5\n#SK,V,3\n#C1,R1\nHidden\n#C40,R20\n") + waiting,
        "snap Enter");
    EXPECT_TRUE(traceHasLine(r, "message This command cannot be used in Virtual Mode.")) << waiting;
    ASSERT_FALSE(r.snapshots.empty()) << waiting;
    // "Hidden" was written to the same cells, so finding the older text here shows that it went to
    // slot 3 alone.
    EXPECT_EQ(r.snapshots.front().text(1, 1, 9), "On screen") << waiting;
  }
}

TEST(LessonplayScreenShow, EachScreenKeepsItsOwnCursor) {
  Lesson lesson;
  // The physical cursor is put at column 5, row 6 before the switch. "#C40,R20" and the text after
  // it move the cursor of slot 3, so "#SK,N" must bring back 5 and 6.
  const Snapshot s = lesson.play("#C5,R5\nHere\n#C5,R6\n#SK,V,3\n#C40,R20\nHidden\n#SK,N").last();
  EXPECT_EQ(s.cursorCol, 5);
  EXPECT_EQ(s.cursorRow, 6);
  EXPECT_EQ(s.text(40, 20, 6), "      ");
}

TEST(LessonplayScreenShow, AStoredScreenBecomesTheVirtualScreen) {
  Lesson lesson;
  ScreenImage image{};
  // A cell takes two bytes, the character at 2 * i and its attribute at 2 * i + 1. 0x5E differs
  // from the configured 14 on 1, which is 0x1E, so the colour checked below can only come from the
  // stored screen.
  for (int i = 0; i < kScreenCells; ++i) {
    image[static_cast<size_t>(2 * i)] = 'S';
    image[static_cast<size_t>(2 * i + 1)] = 0x5E;
  }
  const StoredScreen screens[] = {{"TITLE", packScreenImage(image)}};
  lesson.dir.write("PICS.SCR", writeScreenFile(screens));
  Configuration c;
  c.normalFg = 14;
  c.normalBg = 1;
  c.chapterFileName = "START";
  c.screenFileName = "PICS";
  c.formatByte = 5;
  lesson.dir.write("TUT.CNF", buildConfiguration(c));
  // The screen is stored as TITLE and asked for as "title", so the search by name must not depend
  // on case. The load fills slot 7 only; the effect after "#SK,N" makes it visible.
  lesson.chapter("START.chp", "#SK,V,7,T,title\n#SK,N\n#SK,M,7,13\n#SK,V,8,T,NOTHERE\n#D0");
  // The message of the second load, over the revealed screen.
  const RunResult r = lesson.run("snap Enter");
  ASSERT_FALSE(r.snapshots.empty());
  // The last cell's character and the first cell's attribute: the image must arrive from end to
  // end.
  EXPECT_EQ(r.snapshots.front().ch(80, 25), 'S');
  EXPECT_EQ(r.snapshots.front().attr(1, 1), 0x5E);
  EXPECT_TRUE(traceHasLine(r, "message That screen is not on file!"));
  // The failed load ended Virtual Mode and the chapter: no refusal of "#D".
  EXPECT_FALSE(traceHasLine(r, "message This command cannot be used in Virtual Mode."));
}

TEST(LessonplayScreenShow, TheDissolveCopiesEveryCellOnce) {
  for (const std::optional<uint8_t> formatByte :
       {std::optional<uint8_t>(5), std::optional<uint8_t>(14)}) {
    // Without the advanced commands an effect number still dissolves.
    Lesson lesson;
    // Slot 1 is cleared and written while hidden, then dissolved in. With format byte 14 the
    // command also names effect 3, which takes 80 pauses where effect numbers count; 2000 pauses
    // show that the number was passed over.
    const RunResult r = lesson.play("#SK,V,1\n#EF,7,0\n#C1,R1\nRevealed\n#SK,N\n#SK,M,1" +
                                        std::string(formatByte == 14 ? ",3" : ""),
                                    "", formatByte);
    // One pause for each of the 80 * 25 cells.
    EXPECT_EQ(countLines(r, "pause 1"), 2000u);
    EXPECT_EQ(countPauses(r), 2000u);
    EXPECT_EQ(r.last().text(1, 1, 8), "Revealed");
  }
}

TEST(LessonplayScreenShow, WholeScreenEffectsPauseAsWritten) {
  // Effects 0 and 15 lie just outside the numbers that do something: no pause, and the slot stays
  // unseen.
  const struct {
    int effect;
    size_t pauses;
  } cases[] = {{1, 52}, {3, 80}, {7, 40}, {9, 13}, {11, 20}, {14, 10}, {0, 0}, {15, 0}};
  for (const auto& c : cases) {
    Lesson lesson;
    // The text is on row 25, so an effect that stopped short of the bottom edge would be noticed.
    const RunResult r =
        lesson.play("#SK,V,4\n#C1,R25\nBottom row\n#SK,N\n#SK,M,4," + std::to_string(c.effect));
    EXPECT_EQ(countPauses(r), c.pauses) << c.effect;
    EXPECT_EQ(r.last().text(1, 25, 10), c.pauses > 0 ? "Bottom row" : "          ") << c.effect;
  }
  Lesson lesson;
  // A letter in place of the effect number is reported, unlike a number out of range, which is
  // passed over in silence.
  const RunResult bad = lesson.play("#SK,V,4\n#SK,N\n#SK,M,4,x", "Enter");
  EXPECT_TRUE(traceHasLine(bad, "message Problem with the number in this Command."));
}

TEST(LessonplayScreenShow, RegionEffectsAndTheirPauses) {
  // The rectangle from 21,5 to 60,20 is 40 columns by 16 rows. Effect 1 pauses as often as it has
  // columns, effect 5 as often as it has rows, and effect 0 once for each of its 640 cells. The
  // optional last number is the pause in units of 10 ms; 30 makes 300, and 300 - 256 = 44 is left
  // in a byte.
  const struct {
    const char* command;
    std::string pause;
    size_t pieces;
  } cases[] = {
      {"#SK,P,M,1,3,21,5,60,20", "pause 10", 20},
      {"#SK,P,M,1,1,21,5,60,20,3", "pause 30", 40},
      // 30 x 10 ms kept in a byte: 44 ms.
      {"#SK,P,M,1,5,21,5,60,20,30", "pause 44", 16},
      {"#SK,P,M,1,0,21,5,60,20", "pause 1", 640},
      // Corners swapped: nothing.
      {"#SK,P,M,1,1,60,20,21,5", "", 0},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    // Row 1 is filled before the save and erased after it, so an effect that reached outside its
    // rectangle would bring the x's back.
    const RunResult r = lesson.play(std::string("#C1,R1\n") + std::string(80, 'x') +
                                    "\n#SK,S,1\n#EF,7,0\n" + c.command);
    EXPECT_EQ(countPauses(r), c.pieces) << c.command;
    if (c.pieces > 0) {
      EXPECT_EQ(countLines(r, c.pause), c.pieces) << c.command;
    }
    const Snapshot& s = r.last();
    // Row 1 lies outside the rectangle: still erased.
    EXPECT_EQ(s.ch(1, 1), ' ') << c.command;
    EXPECT_EQ(s.attr(21, 5), c.pieces > 0 ? 0x07 : 0x07) << c.command;
  }
}

TEST(LessonplayScreenShow, PartsOfASlotAtACornerOrSliding) {
  Lesson lesson;
  // The first command takes column 1, rows 2 and 3 of the slot and puts their corner at 70,10, so
  // B and C land there. The second slides rows 20 and 21 in at their own place, with one pause for
  // each row.
  const RunResult r = lesson.play(letteredRows() +
                                  "#SK,S,1\n#EF,7,0\n#SK,P,N,1,1,2,1,3,70,10\n#SK,P,D,1,1,20,1,21");
  const Snapshot& s = r.last();
  EXPECT_EQ(s.ch(70, 10), 'B');
  EXPECT_EQ(s.ch(70, 11), 'C');
  EXPECT_EQ(s.ch(1, 20), 'T');
  EXPECT_EQ(s.ch(1, 21), 'U');
  EXPECT_EQ(s.ch(1, 19), ' ');
  EXPECT_EQ(countLines(r, "pause 50"), 2u);
}

// Source and target share cells here, so the outcome depends on the source being read before it is
// overwritten. The last command has an unknown letter and must change nothing.
TEST(LessonplayScreenShow, CopiesAndMovesWithOverlappingRectangles) {
  Lesson lesson;
  const Snapshot s = lesson
                         .play(
                             "#C1,R1\nABCDEF\n#C1,R2\nabcdef\n#SP,C,1,1,6,1,3,1\n#SP,M,1,2,6,2,2,"
                             "2\n#SP,X,1,1,2,2,5,5")
                         .last();
  // Columns 1 to 6 go to column 3. Copying cell by cell from the left would read cells already
  // replaced and give ABABABAB.
  EXPECT_EQ(s.text(1, 1, 8), "ABABCDEF");
  // The move blanks what the copy does not cover, in the text colours.
  EXPECT_EQ(s.text(1, 2, 8), " abcdef ");
  EXPECT_EQ(s.attr(1, 2), kNormalAttr);
}

TEST(LessonplayScreenShow, VirtualScreensFromTheScreenFileAndFromRawFiles) {
  Lesson lesson;
  std::string raw;
  // Character and attribute for each cell, 4000 bytes in all, with nothing before them: a raw file
  // is the bare screen image.
  for (int i = 0; i < kScreenCells; ++i) raw += std::string{'R', '\x2F'};
  lesson.dir.write("PIC.BIN", raw);
  // Only the first 50 cells of the 2000 a screen needs.
  lesson.dir.write("SHORT.BIN", raw.substr(0, 100));
  const RunResult r = lesson.play("#SK,V,6,F,PIC.BIN\n#SK,N\n#SK,M,6,6");
  EXPECT_EQ(r.last().ch(40, 12), 'R');
  EXPECT_EQ(r.last().attr(40, 12), 0x2F);

  // The "#W" after the failed load is the probe: it would be refused if Virtual Mode had been
  // switched on.
  const RunResult missing = lesson.play("#SK,V,6,F,NONE.BIN\n#W", "Enter Enter");
  EXPECT_TRUE(traceHasLine(missing, "message The file NONE.BIN was not found."));
  EXPECT_FALSE(traceHasLine(missing, "message This command cannot be used in Virtual Mode."));

  const RunResult noScreenFile = lesson.play("#SK,V,6,T,TITLE", "Enter");
  EXPECT_TRUE(traceHasLine(
      noScreenFile,
      "message The SCREENFILE has not been named. Use Configure Tutorial to specify it."));

  // The 100 bytes present are offsets 0 to 99, so reading fails at byte 100. This ends in a
  // run-time error, where a file that is missing gives a message.
  const RunResult shortFile = lesson.play("#SK,V,6,F,SHORT.BIN", "Enter");
  EXPECT_TRUE(shortFile.traceHas("error 100"));
  EXPECT_EQ(shortFile.errors, "lessonplay: SHORT.BIN: damaged at byte 100 (read past the end)\n");
}

TEST(LessonplayScreenShow, RectanglesOffTheScreenAreClippedAndSwappedOnesDoNothing) {
  // Several commands appear twice or more, to check both a cell that must change and one that must
  // not. With the source corner 0,0 moved to 1,1, the target 10,10 becomes 11,11, so A lands there
  // and 10,10 stays blank. A source starting at column -5 loses six columns, which moves the
  // target from 20 to 26.
  const struct {
    const char* command;
    int col, row;
    uint8_t shown;
  } cases[] = {
      // A source corner moved onto the screen moves the target with it.
      {"#SP,C,0,0,3,3,10,10", 11, 11, 'A'},
      {"#SP,C,0,0,3,3,10,10", 11, 13, 'C'},
      {"#SP,C,0,0,3,3,10,10", 10, 10, ' '},
      // A target running off the screen keeps what fits.
      {"#SP,C,1,1,5,5,78,24", 78, 25, 'B'},
      {"#SP,M,-5,1,1,2,20,1", 26, 2, 'B'},
      {"#SP,M,-5,1,1,2,20,1", 1, 1, ' '},
      {"#SP,M,3,3,1,1,10,10", 1, 1, 'A'},
      {"#SP,C,-400,-400,-300,-300,1,1", 1, 1, 'A'},
      {"#SS,U,-10,-10,200,200,1,1", 1, 1, 'B'},
      {"#SS,L,80,1,1,25,3,1", 1, 1, 'A'},
      {"#SK,S,1\n#EF,7,0\n#SK,P,N,1,1,1,3,3,79,24", 79, 25, 'B'},
      {"#SK,S,1\n#EF,7,0\n#SK,P,N,1,1,1,3,3,79,24", 1, 1, ' '},
      {"#SK,S,1\n#EF,7,0\n#SK,P,L,1,-3,20,90,30", 1, 25, 'Y'},
      {"#SK,S,1\n#EF,7,0\n#SK,P,L,1,-3,20,90,30", 1, 19, ' '},
      {"#SK,S,1\n#EF,7,0\n#SK,P,U,1,9,9,1,1", 1, 1, ' '},
      {"#SK,S,1\n#EF,7,0\n#SK,P,M,1,5,0,0,100,2", 1, 2, 'B'},
      {"#SK,S,1\n#EF,7,0\n#SK,P,M,1,5,0,0,100,2", 1, 3, ' '},
      {"#SK,S,1\n#EF,7,0\n#SK,P,M,1,3,1,1,1,25", 1, 25, 'Y'},
      {"#SK,S,1\n#EF,7,0\n#SK,P,M,1,8,1,7,80,7", 1, 7, 'G'},
      {"#SK,S,1\n#EF,7,0\n#SK,P,M,1,0,81,1,90,25", 1, 1, ' '},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(letteredRows() + c.command);
    EXPECT_EQ(r.last().ch(c.col, c.row), c.shown) << c.command << " at " << c.col << "," << c.row;
    // Corners off the screen or swapped are not reported as mistakes.
    EXPECT_FALSE(r.traceHas("message")) << c.command;
  }
}

// Which screen is drawn on and whether waits are refused are separate states: discarding the
// active slot changes the first and leaves the second.
TEST(LessonplayScreenShow, DiscardingTheActiveSlotDrawsOnTheScreenAgain) {
  Lesson lesson;
  // Virtual Mode stays on: the wait after the discard is still refused.
  const RunResult r =
      lesson.play("#SK,V,4\n#SK,D,4\n#C1,R1\nOn the screen\n#W", "snap Enter Enter");
  ASSERT_FALSE(r.snapshots.empty());
  EXPECT_EQ(r.snapshots.front().text(1, 1, 13), "On the screen");
  EXPECT_TRUE(traceHasLine(r, "message This command cannot be used in Virtual Mode."));
  // Slot 0 has no screen behind it: the physical one stays active, the waits refused.
  const RunResult zero = lesson.play("#SK,V,0\n#C1,R1\nStill here\n#W", "snap Enter Enter");
  ASSERT_FALSE(zero.snapshots.empty());
  EXPECT_EQ(zero.snapshots.front().text(1, 1, 10), "Still here");
  EXPECT_TRUE(traceHasLine(zero, "message This command cannot be used in Virtual Mode."));
}

}  // namespace
}  // namespace lp::test
