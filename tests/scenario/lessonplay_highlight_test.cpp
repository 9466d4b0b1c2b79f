// "#H" over a page: arrows, lines, fills, recoloured rectangles and wipes,
// and the text colours afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// Each case gives the expected cell at column 40, row 12. The attribute byte holds the background
// in its high half and the foreground in its low half: without colours the arrow gets 0x4E, and
// ",10,2" gives 2 * 16 + 10 = 0x2A.
TEST(LessonplayHighlight, ArrowsByKindAndDirection) {
  const struct {
    const char* command;
    uint8_t ch;  // 0: nothing drawn
    uint8_t attr;
  } cases[] = {
      {"#HP,A,R,40,12", 26, 0x4E}, {"#HP,A,L,40,12", 27, 0x4E},      {"#HP,A,U,40,12", 24, 0x4E},
      {"#HP,A,D,40,12", 25, 0x4E}, {"#HP,T,U,40,12", 30, 0x4E},      {"#HP,T,D,40,12", 31, 0x4E},
      {"#HP,T,L,40,12", 17, 0x4E}, {"#HP,T,R,40,12", 16, 0x4E},      {"#HP,A,X,40,12", 0, 0},
      {"#HP,B,R,40,12", 0, 0},     {"#HP,T,R,40,12,10,2", 16, 0x2A},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const Snapshot s = lesson.play(c.command).last();
    // An unknown direction ("X") or kind ("B") must leave the cell untouched, blank in 0x07.
    if (c.ch == 0) {
      EXPECT_EQ(s.ch(40, 12), ' ') << c.command;
      EXPECT_EQ(s.attr(40, 12), 0x07) << c.command;
    } else {
      EXPECT_EQ(s.ch(40, 12), c.ch) << c.command;
      EXPECT_EQ(s.attr(40, 12), c.attr) << c.command;
    }
  }
}

// Styles map differently by direction: 3 gives 196 across but 186 down, and 4 gives 205 across but
// 179 down. A larger number such as 65 is drawn as that character, though 9 down still gives 186.
// Reversed ends differ too: "#HV" from row 9 to 4 covers rows 4 to 9, while "#HH" from column 10
// to 5 keeps the length of 6 and runs from 10 to 15.
TEST(LessonplayHighlight, LinesByStyle) {
  const struct {
    const char* command;
    bool vertical;
    int from, to;  // columns of row 3, or rows of column 7
    uint8_t ch;
    uint8_t attr;
  } cases[] = {
      // Column 2 before column 1: the line still starts at column 1.
      {"#HH,10,3,5,1", false, 10, 15, 196, 0x0F},
      {"#HH,10,3,12,2", false, 10, 12, 205, 0x0F},
      {"#HH,10,3,12,3", false, 10, 12, 196, 0x0F},
      {"#HH,10,3,12,4", false, 10, 12, 205, 0x0F},
      {"#HH,10,3,12,65,12,1", false, 10, 12, 'A', 0x1C},
      {"#HH,10,3,12,0", false, 10, 12, ' ', 0x0F},
      {"#HV,7,9,4,65", true, 4, 9, 'A', 0x0F},
      {"#HV,7,4,6,1", true, 4, 6, 179, 0x0F},
      {"#HV,7,4,6,3", true, 4, 6, 186, 0x0F},
      {"#HV,7,4,6,4", true, 4, 6, 179, 0x0F},
      {"#HV,7,4,6,9,14,4", true, 4, 6, 186, 0x4E},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const Snapshot s = lesson.play(c.command).last();
    // One cell beyond each end is read as well, so a line that is a cell too long fails. For style
    // 0, which draws blanks, only the attribute tells the line from the untouched screen.
    for (int i = c.from - 1; i <= c.to + 1; ++i) {
      const int col = c.vertical ? 7 : i;
      const int row = c.vertical ? i : 3;
      const bool inside = i >= c.from && i <= c.to;
      EXPECT_EQ(s.ch(col, row), inside ? c.ch : ' ') << c.command << " at " << i;
      EXPECT_EQ(s.attr(col, row), inside ? c.attr : 0x07) << c.command << " at " << i;
    }
  }
}

// "#HS" changes attributes and keeps the characters, while "#HF" writes both.
TEST(LessonplayHighlight, FillAndRecolourRectangles) {
  Lesson lesson;
  const Snapshot s =
      lesson.play("#C3,R2\nSome text\n#HS,3,2,6,3,15,4\n#HF,10,5,12,6,177\n#HF,20,5,20,5,65,10,2")
          .last();
  EXPECT_EQ(s.text(3, 2, 9), "Some text");
  for (int col = 3; col <= 6; ++col) {
    EXPECT_EQ(s.attr(col, 2), 0x4F) << col;
    // Row 3 holds no text, so blank cells must be recoloured too.
    EXPECT_EQ(s.attr(col, 3), 0x4F) << col;
  }
  EXPECT_EQ(s.attr(7, 2), kNormalAttr);  // " text" keeps its colours from "t" on
  EXPECT_EQ(s.attr(2, 2), 0x07);
  for (int row = 5; row <= 6; ++row) {
    for (int col = 10; col <= 12; ++col) {
      EXPECT_EQ(s.ch(col, row), 177);
      EXPECT_EQ(s.attr(col, row), kNormalAttr);  // the lesson's normal colours
    }
  }
  EXPECT_EQ(s.ch(13, 5), ' ');
  EXPECT_EQ(s.ch(20, 5), 'A');
  EXPECT_EQ(s.attr(20, 5), 0x2A);
}

// The line is drawn on row 5 in its own colours, yet the next text still starts at column 1, row
// 1: "#H" moves neither the text cursor nor the text colours.
TEST(LessonplayHighlight, TextColoursComeBackAfterwards) {
  Lesson lesson;
  const Snapshot s = lesson.play("#HH,1,5,10,1,12,4\nAfter").last();
  EXPECT_EQ(s.text(1, 1, 5), "After");
  EXPECT_EQ(s.attr(1, 1), kNormalAttr);
}

// The optional last number sets the pause and counts as 1 when left out. Kind 0 takes it as it is
// (20 gives "pause 20"), the other kinds here times ten (3 gives "pause 30").
TEST(LessonplayHighlight, WipeRecoloursTheRectangleStepByStep) {
  const struct {
    const char* command;
    std::optional<uint8_t> formatByte;
    bool recoloured;
    std::string pause;  // the trace line between two steps
  } cases[] = {
      {"#HM,1,11,6,20,10,15,4", 5, true, "pause 10"},
      {"#HM,5,11,6,20,10,15,4,3", 5, true, "pause 30"},
      {"#HM,0,11,6,20,10,15,4", 5, true, "pause 1"},
      {"#HM,0,11,6,20,10,15,4,20", 5, true, "pause 20"},
      {"#HM,8,11,6,20,10,15,4", 5, true, "pause 10"},
      // Only with the advanced commands.
      {"#HM,1,11,6,20,10,15,4", 14, false, ""},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(
        std::string("#C11,R6\n") + std::string(10, 'x') + "\n" + c.command, "", c.formatByte);
    const Snapshot& s = r.last();
    for (int row = 5; row <= 11; ++row) {
      for (int col = 10; col <= 21; ++col) {
        const bool inside = row >= 6 && row <= 10 && col >= 11 && col <= 20;
        // The ten "x" fill columns 11 to 20 of row 6, so inside the rectangle only that row starts
        // in the text colours.
        const uint8_t before = row == 6 && inside ? kNormalAttr : 0x07;
        EXPECT_EQ(s.attr(col, row), inside && c.recoloured ? 0x4F : before)
            << c.command << " at " << col << "," << row;
      }
    }
    EXPECT_EQ(s.text(11, 6, 10), std::string(10, 'x')) << c.command;
    // An empty pause searches for the bare word, so a refused wipe must leave no pause at all in
    // the trace.
    EXPECT_EQ(c.recoloured, r.traceHas(c.pause.empty() ? "pause" : c.pause)) << c.command;
  }
}

// A missing number counts as a bad one: "#HH,1,1" stops after the row and "#HF,1,1,2,2" lacks its
// character. "Enter" answers the message, and the bell would sound only if the chapter went on.
TEST(LessonplayHighlight, BadNumbersEndTheChapter) {
  for (const char* command : {"#HP,A,R,x,1", "#HH,1,1", "#HV,1,2,3,x", "#HF,1,1,2,2", "#HS,1,1,2,x",
                              "#HM,1,1,1,2,2,x,1"}) {
    Lesson lesson;
    const RunResult r = lesson.play(std::string(command) + "\n#NB", "Enter");
    EXPECT_TRUE(traceHasLine(r, "message Problem with the number in this Command.")) << command;
    EXPECT_FALSE(traceHasLine(r, "bell")) << command;
  }
}

}  // namespace
}  // namespace lp::test
