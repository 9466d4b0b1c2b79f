// The drawing commands in whole lessons: big and medium letters, and each
// stock picture cell by cell where the command puts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp437.h"
#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// The rows of a picture as the screen shows them, from (COL, ROW) down.
void expectPicture(const Snapshot& s, int col, int row, const std::vector<std::string>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string shown =
        s.text(col, row + static_cast<int>(i), static_cast<int>(utf8ToCp437(rows[i]).size()));
    EXPECT_EQ(cp437ToUtf8(shown), rows[i]) << "row " << row + static_cast<int>(i);
  }
}

const std::vector<std::string> kRobot = {
    "       .     .             ",   "     .─╨─╥──═╩══──═══─┐    ",
    "     │° °║° ⌐--    -¬°│    ",   "     │ . ║  ≤O  ═╖ O≥ │    ",
    "     │:::║       ║    │    ",   "     │   ║     ╘═╨╛   │    ",
    "     │. .║  ╙╫╫╫╫╫╫╫╜ │    ",   "     │.¡.║    ╙╨╨╨╜   │    ",
    "     └───╨─┬────╥─────┘    ",   "       ┌─╥─│ΘΘΘε║╖         ",
    "╓════╥─╪═╩═╧._^_╨╩════┐╖   ",   "║ () ║ │ °  .∙=≡=∙. ° │║   ",
    "║    ║ │   (╗║▒▓▒║╔)  │║   ",   "║    ║ │ °  ║║ ║┌╨╨─╥┐│║   ",
    "║╒═══╧═╧═════╩═╩╛. ─╨╧════╦╗ ", "║│()              (O)════╦╬╝ ",
    "╙╘══════════════╗ (O)═══╦╬╝  ", " ║ °°  │       │╚═══════╩╝   ",
    " ║     │ °───(═╩═)──  │║     ",
};

TEST(LessonplayDrawing, RobotWithItsSpeechBox) {
  Lesson lesson;
  const RunResult r = lesson.play("#AH,1,4\nOne\nTwo\nThree\nFour\n#R24\nEND");
  const Snapshot& s = r.last();
  expectPicture(s, 5, 4, kRobot);
  EXPECT_EQ(s.attr(12, 5), 0x0E);
  EXPECT_EQ(s.ch(36, 6), 201);
  EXPECT_EQ(s.ch(78, 21), 188);
  EXPECT_EQ(s.attr(50, 10), 0x30);
  // 4 lines from row 7 + (14 - 4) / 2 = 12, centred within 38 from column 38.
  EXPECT_EQ(s.text(38, 12, 38), std::string(17, ' ') + "One" + std::string(18, ' '));
  EXPECT_EQ(s.attr(55, 12), 0x30);
  EXPECT_EQ(s.text(38, 15, 21), std::string(17, ' ') + "Four");
  EXPECT_EQ(s.text(38, 24, 3), "END");     // the text cursor's column stays
  EXPECT_EQ(s.attr(38, 24), kNormalAttr);  // the colours are back after "#A"

  Lesson left;
  const Snapshot l = left.play("#AH,0,4\nOne\nTwo\nThree\nFour").last();
  EXPECT_EQ(l.text(38, 12, 4), "One ");
  EXPECT_EQ(l.text(38, 14, 5), "Three");
}

TEST(LessonplayDrawing, RememberFigureAndPointingHand) {
  Lesson lesson;
  const Snapshot s = lesson.play("#AR,1,1\nKeep this").last();
  expectPicture(s, 12, 15,
                {"V  ╒╤─╤╕     ", "║  │ ┴ │     ", "╚══╡ ≡ ╞════C", "   │°.°│     ",
                 "  ╒┴───┴╕    ", "   ╘╛\"╘╛     "});
  EXPECT_EQ(s.text(7, 14, 10), " REMEMBER ");
  EXPECT_EQ(s.attr(7, 14), 0x4F);
  EXPECT_EQ(s.ch(25, 10), 201);
  EXPECT_EQ(s.attr(25, 10), 0x2F);
  EXPECT_EQ(s.attr(40, 12), 0x0F);  // inside the frame stays black
  // One line on row 11 + (9 - 1) / 2 = 15, centred within 36 from column 27.
  EXPECT_EQ(s.text(27, 15, 22), std::string(13, ' ') + "Keep this");

  Lesson hand;
  const Snapshot h = hand.play("#AP,0,2\nLook\nhere").last();
  expectPicture(h, 1, 13,
                {"─────┐    .────┐", "({({(├──/  ───═───────┬─╖", "})})}│        ───┬────══╝",
                 "({({(│        ──┬'", ")})})│       ──┬'", "{({({╞─────────'", "╨╨╨╨╨╛"});
  EXPECT_EQ(h.ch(26, 8), 201);
  EXPECT_EQ(h.ch(76, 22), 188);
  EXPECT_EQ(h.attr(26, 8), 0x1E);
  EXPECT_EQ(h.text(28, 9 + 11 / 2, 4), "Look");
}

TEST(LessonplayDrawing, MarqueeAndCaptionedSymbol) {
  Lesson lesson;
  const Snapshot s = lesson.play("#AL,0").last();
  std::string top = "╔╦╦═╤═╤═╤═╤═╤═╤", bottom = "╚╩╩═╧═╧═╧═╧═╧═╧";
  for (int i = 0; i < 47; ++i) top += "═", bottom += "═";
  top += "╤═╤═╤═╤═╤═╤═╦╦╗";
  bottom += "╧═╧═╧═╧═╧═╧═╩╩╝";
  const std::string even = "╟╫╫─▓─┼─▓─┼─▓─┼" + std::string(47, ' ') + "┼─▓─┼─▓─┼─▓─╫╫╢";
  const std::string odd = "╟╫╫─┼─▓─┼─▓─┼─▓" + std::string(47, ' ') + "▓─┼─▓─┼─▓─┼─╫╫╢";
  expectPicture(s, 2, 9, {top, even, odd, even, odd, even, odd, even, bottom});
  EXPECT_EQ(s.attr(2, 9), 0x0E);
  // Row 10 + (7 - 2) / 2 = 12, centred within 42 from column 18.
  Lesson lights;
  EXPECT_EQ(lights.play("#AL,2\nLights\non").last().text(18, 12, 24),
            std::string(18, ' ') + "Lights");

  Lesson icon;
  const Snapshot c = icon.play("#AC,40,10,14,0,Note").last();
  expectPicture(c, 40, 10, {" ┌╪┐ ", "╒╪═╪╕", "╘│:│╛", " ╞╤╡ ", " ╧┴╧ "});
  EXPECT_EQ(c.attr(41, 10), 0x0E);
  EXPECT_EQ(c.text(40, 9, 4), "Note");
  EXPECT_EQ(c.attr(40, 9), 0x0E);
}

// The 8 dot rows of a big letter at COL, ROW as "#" and ".".
std::string bigLetter(const Snapshot& s, int col, int row) {
  std::string out;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) out += s.ch(col + c, row + r) == 219 ? '#' : '.';
    out += '/';
  }
  return out;
}

TEST(LessonplayDrawing, BigLettersAreNineCharactersOfTheFontsDots) {
  Lesson lesson;
  const Snapshot s = lesson.play("#TTitle\n#AB,2,15,1\nHELLO WORLD\nA\xE9Z").last();
  // "H" of the PC font.
  EXPECT_EQ(bigLetter(s, 1, 9),
            "##...##./##...##./##...##./#######./##...##./##...##./##...##./......../");
  EXPECT_EQ(s.attr(1, 9), 0x1F);
  EXPECT_EQ(s.ch(73, 9), 219);  // "R", the ninth character; the tenth has no room
  EXPECT_EQ(s.ch(72, 9), ' ');  // the gap column
  EXPECT_EQ(s.ch(2, 1), 205);   // the title rows stay
  EXPECT_EQ(s.attr(1, 25), 0x1F);
  // Line 2 on rows 17-24; a code of 128 or more leaves its cells as they were.
  EXPECT_EQ(bigLetter(s, 10, 17),
            "......../......../......../......../......../......../......../......../");
  EXPECT_NE(bigLetter(s, 19, 17).find('#'), std::string::npos);

  Lesson three;
  const Snapshot t = three.play("#TTitle\n#AB,3\nA\nB\nC").last();
  EXPECT_NE(bigLetter(t, 1, 1).find('#'), std::string::npos);  // the title is cleared
  EXPECT_EQ(t.attr(50, 1), 0x0E);
}

TEST(LessonplayDrawing, MediumLettersFoldTwoDotRowsIntoOne) {
  Lesson lesson;
  const Snapshot s = lesson.play("#AM,1\nH").last();
  // The "H" rows pair up as 11000110/11000110 (full), 11000110/11111110, 11000110/11000110,
  // 11000110/00000000 (upper halves).
  EXPECT_EQ(s.ch(1, 5), 219);
  EXPECT_EQ(s.ch(3, 5), ' ');
  EXPECT_EQ(s.ch(3, 6), 220);
  EXPECT_EQ(s.ch(1, 8), 223);
  EXPECT_EQ(s.ch(8, 8), ' ');
  EXPECT_EQ(s.attr(1, 5), 0x0E);
}

}  // namespace
}  // namespace lp::test
