// The text-window toolkit's geometry: linear writes, centring, frames and
// shadows, the saved-area stack, and line input.
#include <gtest/gtest.h>

#include <string>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/line_input.h"
#include "platform/toolkit/saved_area.h"
#include "tests/support/fake_front_end.h"

namespace lp {
namespace {

// Draws on a screen held in memory and reads the cells back, so no terminal is needed. Columns and
// rows count from 1, and a cell is a character byte with a colour attribute. The drawing and
// saved-area tests use a bare Display, while the exploding box and line input run on a Platform
// over a fake front end. For line input the keys are queued on that front end first, then readLine
// consumes them, and the screen, the cursor and the recorded sounds are checked afterwards. The
// helper here joins the cells of one row, both end columns included.
std::string rowText(const TextScreen& s, int row, int col1, int col2) {
  std::string out;
  for (int c = col1; c <= col2; ++c) out.push_back(static_cast<char>(s.ch(c, row)));
  return out;
}

TEST(FastWrite, RunsOnPastColumnEightyAndStopsAtTheLastCell) {
  Display d;
  // Columns 78 to 80 take "ABC" and the other two characters go on at the start of row 4.
  fastWrite(d, "ABCDE", 78, 3, 0x1F);
  EXPECT_EQ(rowText(d.out(), 3, 78, 80), "ABC");
  EXPECT_EQ(rowText(d.out(), 4, 1, 2), "DE");
  EXPECT_EQ(d.out().attr(1, 4), 0x1F);
  // Only two cells are left on the screen here, so the "Z" is dropped.
  fastWrite(d, "XYZ", 79, 25, 0x70);
  EXPECT_EQ(rowText(d.out(), 25, 79, 80), "XY");
  EXPECT_EQ(d.out().ch(1, 1), ' ');    // nothing wrapped round to the top
  fastWrite(d, "12345", -2, 1, 0x07);  // cells before the first are skipped
  // Columns -2, -1 and 0 used up "123", so "4" lands in column 1.
  EXPECT_EQ(rowText(d.out(), 1, 1, 2), "45");
  EXPECT_EQ(d.physical.ch(80, 25), 'Y');
}

TEST(FastWrite, WritesGoToTheActiveSlot) {
  Display d;
  // Slots are numbered from 1, so slot 3 is slots[2]. The physical screen must stay blank while
  // another slot is active.
  d.activeSlot = 3;
  fastWrite(d, "hid", 1, 1, 0x07);
  EXPECT_EQ(d.slots[2].ch(1, 1), 'h');
  EXPECT_EQ(d.physical.ch(1, 1), ' ');
}

TEST(FastWrite, CentringAndClipping) {
  const struct {
    const char* text;
    int col1, col2;
    // Where the text must begin. An odd cell left over goes to the right: "abc" in ten columns has
    // 3 blanks before it and 4 after.
    int startCol;
    const char* shown;
  } cases[] = {
      {"abc", 1, 10, 4, "abc"},  // (10 - 3) / 2 = 3 cells in
      {"abcd", 1, 10, 4, "abcd"},
      {"abcdefghij", 1, 10, 1, "abcdefghij"},
      {"abcdefghijkl", 5, 10, 5, "abcdef"},  // cut to the width
  };
  for (const auto& c : cases) {
    Display d;
    writeCentred(d, c.text, 2, c.col1, c.col2, 0x07);
    const std::string shown = c.shown;
    EXPECT_EQ(rowText(d.out(), 2, c.startCol, c.startCol + static_cast<int>(shown.size()) - 1),
              shown);
    // Column 0 is off the screen and reads as 0, unlike a blank cell, which reads as a space.
    EXPECT_EQ(d.out().ch(c.startCol - 1, 2), c.startCol > 1 ? ' ' : 0);
    EXPECT_EQ(d.out().ch(c.col2 + 1, 2), ' ') << c.text;
  }
  Display d;
  fastWrite(d, std::string(80, '#'), 1, 25, 0x07);
  // The area reaches past both edges, and only columns 75 to 80 of rows 24 and 25 exist to be
  // cleared.
  clearArea(d, 75, 24, 90, 30, 0x30);
  EXPECT_EQ(d.out().ch(75, 25), ' ');
  EXPECT_EQ(d.out().attr(80, 25), 0x30);
  EXPECT_EQ(d.out().ch(74, 25), '#');
}

TEST(Box, FrameStylesAndTheirCorners) {
  const struct {
    // Style 7 has the same frame characters as style 2, and 42, the code of '*', draws the frame
    // with that character.
    int style;
    uint8_t topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight;
  } cases[] = {
      {0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, {1, 218, 196, 191, 179, 179, 192, 196, 217},
      {2, 201, 205, 187, 186, 186, 200, 205, 188}, {3, 214, 196, 183, 186, 186, 211, 196, 189},
      {4, 213, 205, 184, 179, 179, 212, 205, 190}, {5, 223, 223, 223, ' ', ' ', 196, 196, 196},
      {7, 201, 205, 187, 186, 186, 200, 205, 188}, {42, '*', '*', '*', '*', '*', '*', '*', '*'},
  };
  for (const auto& c : cases) {
    Display d;
    // The 'x' background tells a blank the box has drawn from a cell it never touched, which
    // matters most for style 0.
    d.out().fill('x', 0x07);
    drawBox(d, 10, 5, 20, 9, 0x1E, c.style);
    const TextScreen& s = d.out();
    // Four corners and the middle of each side, in the same order as the wanted values below.
    const uint8_t got[] = {s.ch(10, 5), s.ch(15, 5), s.ch(20, 5), s.ch(10, 7),
                           s.ch(20, 7), s.ch(10, 9), s.ch(15, 9), s.ch(20, 9)};
    const uint8_t want[] = {c.topLeft, c.top,        c.topRight, c.left,
                            c.right,   c.bottomLeft, c.bottom,   c.bottomRight};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(got[i], want[i]) << "style " << c.style << " #" << i;
    EXPECT_EQ(s.ch(15, 7), ' ');
    EXPECT_EQ(s.attr(15, 7), 0x1E);
    EXPECT_EQ(s.ch(21, 7), 'x');
  }
}

TEST(Box, ShadowDarkensTheCellsRightAndBelowKeepingTheirCharacters) {
  Display d;
  d.out().fill('x', 0x4F);
  drawBox(d, 10, 5, 20, 9, 0x1E, 6);
  const TextScreen& s = d.out();
  // The shadow is the box moved one cell right and down: column 21 from row 6 to 10, and row 10
  // from column 11 to 21. So 21,5 and 10,10 keep their colour, as do the cells one step further
  // out.
  const struct {
    int col, row;
    uint8_t attr;
  } cells[] = {
      {21, 5, 0x4F},  {21, 6, 0x08}, {21, 10, 0x08}, {11, 10, 0x08},
      {10, 10, 0x4F}, {22, 6, 0x4F}, {20, 11, 0x4F}, {20, 9, 0x1E},
  };
  for (const auto& c : cells) EXPECT_EQ(s.attr(c.col, c.row), c.attr) << c.col << "," << c.row;
  EXPECT_EQ(s.ch(21, 6), 'x');
  // At the screen's edge the shadow is simply cut off.
  drawBox(d, 70, 20, 80, 25, 0x1E, 9);
  // The frame's own corner still reaches the last cell, with the same character as in style 4.
  EXPECT_EQ(s.ch(80, 25), 190);
}

TEST(Box, ExplodingBoxEndsAsTheFullBox) {
  Trace trace;
  test::FakeFrontEnd fe;
  Platform p(fe, trace);
  Display expected;
  drawBox(expected, 5, 3, 60, 20, 0x1F, 7);
  explodeBox(p, 5, 3, 60, 20, 0x1F, 7);
  // The whole screen is compared, so anything a smaller step left behind would show.
  EXPECT_EQ(p.display.physical, expected.physical);
  EXPECT_GE(fe.clockMs, 50);  // it grew step by step, a short delay after each
}

TEST(SavedArea, StackOfTenRestoresCellsAndCursor) {
  Display d;
  for (int i = 0; i < kMaxSavedAreas; ++i) {
    // Each round leaves its own digit and cursor column, so every restore can be matched to its
    // save.
    fastWrite(d, std::string(1, static_cast<char>('0' + i)), 1, 1, 0x07);
    d.cursor.col = i + 1;
    ASSERT_TRUE(saveArea(d, 1, 1, 2, 2));
  }
  // The refused save must leave the stack as it was: the first restore below still brings back the
  // last area accepted.
  EXPECT_FALSE(saveArea(d, 1, 1, 2, 2));
  fastWrite(d, "!", 1, 1, 0x07);
  // Areas come back in reverse order, the last saved first.
  for (int i = kMaxSavedAreas - 1; i >= 0; --i) {
    restoreArea(d);
    EXPECT_EQ(d.out().ch(1, 1), '0' + i);
    EXPECT_EQ(d.cursor.col, i + 1);
  }
  restoreArea(d);  // empty: nothing happens
  EXPECT_EQ(d.out().ch(1, 1), '0');
}

TEST(SavedArea, AreaAtTheEdgeRestoresWhatIsOnTheScreen) {
  Display d;
  fastWrite(d, "ab", 79, 25, 0x2A);
  // The four fields are set before saving and reset before restoring, so the comparison at the end
  // covers the shape and visibility as well as the position.
  d.cursor = {5, 6, false, CursorShape::Block};
  ASSERT_TRUE(saveArea(d, 79, 24, 85, 30));
  clearScreen(d, 0x07);
  d.cursor = {};
  restoreArea(d);
  EXPECT_EQ(d.out().ch(79, 25), 'a');
  EXPECT_EQ(d.out().attr(80, 25), 0x2A);
  EXPECT_EQ(d.cursor, (Cursor{5, 6, false, CursorShape::Block}));
}

// Each test gets a new front end and trace. The Platform is made inside the test and refers to
// both, so it is gone before they are.
struct ReadLineTest : ::testing::Test {
  Trace trace;
  test::FakeFrontEnd fe;
};

TEST_F(ReadLineTest, EchoesEditsAndRingsForWhatItCannotTake) {
  // "abc" loses its "c" and gains "d" and "e", which makes four characters, the limit given to
  // readLine; the "f" no longer fits.
  fe.keys("abc").key(keys::kBackspace).key('d').keys("ef");
  fe.key(keys::kUp).key(keys::kLeftButton - 1).key(keys::kEnter);
  Platform p(fe, trace);
  p.display.cursor = {10, 4};
  p.display.textAttr = 0x1E;
  EXPECT_EQ(readLine(p, 4), "abde");
  // The blank in column 14 shows that the refused "f" was not echoed.
  EXPECT_EQ(rowText(p.display.physical, 4, 10, 14), "abde ");
  EXPECT_EQ(p.display.physical.attr(12, 4), 0x1E);
  EXPECT_EQ(p.display.cursor.col, 14);
  // One bell each for 'f' (past the length), Up and the mouse code.
  using Call = test::FakeFrontEnd::SoundCall;
  EXPECT_EQ(fe.sounds,
            (std::vector<Call>{{Call::Kind::Bell}, {Call::Kind::Bell}, {Call::Kind::Bell}}));
}

TEST_F(ReadLineTest, BackspaceStopsAtTheStartAndWrapsBackOverARow) {
  // The first Backspace has nothing to delete. "x" then goes to column 80 of row 2 and "y" to
  // column 1 of row 3; two Backspaces remove them across the row's end and the last one again
  // finds nothing.
  fe.key(keys::kBackspace).keys("xy").key(keys::kBackspace).key(keys::kBackspace);
  fe.key(keys::kBackspace).key(keys::kEnter);
  Platform p(fe, trace);
  p.display.cursor = {80, 2};
  EXPECT_EQ(readLine(p, 10), "");
  EXPECT_EQ(p.display.cursor, (Cursor{80, 2}));
  EXPECT_EQ(p.display.physical.ch(80, 2), ' ');
  EXPECT_EQ(p.display.physical.ch(1, 3), ' ');
}

TEST_F(ReadLineTest, TakesAccentedLettersEscStartsAgainAndTheMouseTypesNothing) {
  // Esc throws away "ab" without ending the input, so the result starts at "c".
  fe.keys("ab").key(keys::kEsc).keys("c\x82");
  fe.move(130).click(3, 3).rightClick(3, 3).keys("\x9a").key(keys::kEnter);
  Platform p(fe, trace);
  p.display.cursor = {10, 4};
  // The line may hold 10 characters, more than the four dots inside this frame, so blanking its
  // full length in advance would wipe out the right-hand bar.
  fastWrite(p.display, "|....|", 9, 4, 0x07);
  EXPECT_EQ(readLine(p, 10), "c\x82\x9a");
  // Only the typed cells change: the frame beside the line stays.
  EXPECT_EQ(rowText(p.display.physical, 4, 9, 14), "|c\x82\x9a.|");
  EXPECT_TRUE(fe.sounds.empty());
}

TEST_F(ReadLineTest, CallersKeysComeFirst) {
  // The hook makes F2 type an "e" and swallows F3.
  fe.keys("a").key(keys::kF1 + 1).key(keys::kF1 + 2).key(keys::kEnter);
  Platform p(fe, trace);
  // The hook sees a key before the line does: a key it returns is handled in place of the one
  // pressed, and nullopt drops it.
  const LineKeyHook hook = [](const KeyPress& k) -> std::optional<KeyPress> {
    if (k.kind == KeyPress::Kind::Extended && k.code == keys::kF1 + 1) {
      return KeyPress{KeyPress::Kind::Typed, 'e'};
    }
    if (k.kind == KeyPress::Kind::Extended && k.code == keys::kF1 + 2) return std::nullopt;
    return k;
  };
  EXPECT_EQ(readLine(p, 10, hook), "ae");
  // The dropped key is not an unusable one, so it rings no bell, unlike Up in the first of these
  // tests.
  EXPECT_TRUE(fe.sounds.empty());
}

}  // namespace
}  // namespace lp
