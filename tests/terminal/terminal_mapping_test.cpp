// Colours, typed characters and mouse cells of the terminal front end.
#include "platform/terminal/terminal_mapping.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"

namespace lp {
namespace {

// The xterm-256 entries that show the VGA palette best: brown is 130 (#af5f00),
// not a yellow; the greys come from the grey ramp.
TEST(TerminalColours, Xterm256UsesTheNearestEntriesOfTheVgaPalette) {
  // The index is the VGA colour number. In the xterm cube an entry is 16 + 36 * red + 6 * green +
  // blue with levels 0 to 5, so brown at index 6 is 16 + 36 * 3 + 6 * 1 + 0 = 130.
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int vga = 0; vga < 16; ++vga) {
    SCOPED_TRACE(vga);
    EXPECT_EQ(terminalColours(makeAttr(vga, 0), ColourDepth::Xterm256).fg, expected[vga]);
    // An attribute has three bits for the background, so colours 8 to 15 are checked as
    // foregrounds alone.
    if (vga < 8) {
      EXPECT_EQ(terminalColours(makeAttr(0, vga), ColourDepth::Xterm256).bg, expected[vga]);
    }
  }
}

// VGA has blue in bit 0 and red in bit 2, the terminal's basic colours the other way round; green
// and the bright bit stay. Yellow 14 is 8 + 4 + 2, which becomes 8 + 1 + 2 = 11.
TEST(TerminalColours, BasicColoursSwapRedAndBlue) {
  struct Case {
    uint8_t attr;
    ColourDepth depth;
    TerminalColours want;
  };
  // With 8 colours the bright bit turns into bold: foreground 9 is 8 + 1, so it becomes 4 in bold,
  // and the attribute's top bit changes nothing. In Mono both colours are -1, and the look rests
  // on bold and inverse alone.
  const Case cases[] = {
      {makeAttr(1, 4), ColourDepth::Basic16, {4, 1, false, false}},    // blue on red
      {makeAttr(6, 3), ColourDepth::Basic16, {3, 6, false, false}},    // brown on cyan
      {makeAttr(14, 1), ColourDepth::Basic16, {11, 4, false, false}},  // yellow on blue
      {makeAttr(12, 0), ColourDepth::Basic16, {9, 0, false, false}},   // light red
      {makeAttr(12, 0), ColourDepth::Basic8, {1, 0, true, false}},     // light red as bold red
      {makeAttr(7, 5), ColourDepth::Basic8, {7, 5, false, false}},
      {static_cast<uint8_t>(0x80 | makeAttr(9, 2)), ColourDepth::Basic8, {4, 2, true, false}},
      {makeAttr(0, 7), ColourDepth::Mono, {-1, -1, false, true}},  // inverse video
      {makeAttr(15, 0), ColourDepth::Mono, {-1, -1, true, false}},
      {makeAttr(7, 0), ColourDepth::Mono, {-1, -1, false, false}},
  };
  for (const Case& c : cases) {
    // A uint8_t would be printed as a character, so the cast makes the trace show a number.
    SCOPED_TRACE(static_cast<int>(c.attr));
    EXPECT_EQ(terminalColours(c.attr, c.depth), c.want);
  }
}

// Counts between two depths fall to the lower one, as 88 does to Basic16. A false first argument
// gives Mono even with 256 colours.
TEST(TerminalColours, DepthFollowsTheTerminalsColourCount) {
  EXPECT_EQ(colourDepthFor(true, 256), ColourDepth::Xterm256);
  EXPECT_EQ(colourDepthFor(true, 16777216), ColourDepth::Xterm256);
  EXPECT_EQ(colourDepthFor(true, 88), ColourDepth::Basic16);
  EXPECT_EQ(colourDepthFor(true, 8), ColourDepth::Basic8);
  EXPECT_EQ(colourDepthFor(true, 2), ColourDepth::Mono);
  EXPECT_EQ(colourDepthFor(false, 256), ColourDepth::Mono);
}

TEST(TerminalKeys, TypedCharactersBecomeKeyCodes) {
  struct Case {
    char32_t ch;
    int code;
  };
  // Terminals differ in what Backspace sends, so both 127 and 8 must work. The last three rows map
  // Unicode to code page 437, where é is 130.
  const Case cases[] = {
      {U'\r', keys::kEnter},
      {U'\n', keys::kEnter},
      {127, keys::kBackspace},
      {8, keys::kBackspace},
      {9, keys::kTab},
      {17, 17},  // Ctrl-Q reaches the program
      {19, 19},
      {26, 26},
      {U'a', 'a'},
      {U'~', '~'},
      {U'é', 130},
      {U'░', 176},
      {U'Ü', 154},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.ch));
    const auto ev = eventForTypedChar(c.ch);
    // The check has to be fatal, because the lines below dereference the optional.
    ASSERT_TRUE(ev.has_value());
    // Letters are typed characters, so that é (130) is never a mouse movement.
    EXPECT_EQ(ev->kind, c.code >= 32 ? InputEvent::Kind::Char : InputEvent::Kind::Key);
    EXPECT_EQ(ev->code, c.code);
  }
}

TEST(TerminalKeys, CtrlCIsTheBreakAndUnusableCharactersAreDropped) {
  // Character 3 is what Ctrl-C types; it must come out as a Break event, not as key code 3 like
  // the other control characters above.
  const auto brk = eventForTypedChar(3);
  ASSERT_TRUE(brk.has_value());
  EXPECT_EQ(brk->kind, InputEvent::Kind::Break);
  EXPECT_FALSE(eventForTypedChar(0).has_value());
  // Neither the euro sign nor the ideograph exists in code page 437, so there is no code to give
  // them.
  EXPECT_FALSE(eventForTypedChar(U'€').has_value());
  EXPECT_FALSE(eventForTypedChar(U'漢').has_value());
}

TEST(TerminalKeys, AltTakesLettersOnly) {
  // The codes are the PC keyboard's scan codes plus 128: Z is 44, giving 172, and Q is 16, giving
  // 144. They follow the key, so a capital C works like a small one.
  EXPECT_EQ(altKeyFor(U'z'), 172);
  EXPECT_EQ(altKeyFor(U'C'), 174);
  EXPECT_EQ(altKeyFor(U'q'), 144);
  EXPECT_FALSE(altKeyFor(U'1').has_value());
  EXPECT_FALSE(altKeyFor(U'[').has_value());
  EXPECT_FALSE(altKeyFor(U'é').has_value());
}

TEST(TerminalMouse, CellsCountFromTheCentredScreen) {
  // The spare 21 columns and 5 rows are halved and rounded down, giving an origin of 10 and 2.
  // Terminal cells count from 0 and screen cells from 1, so the screen covers columns 10 to 89 and
  // rows 2 to 26.
  const ScreenPlacement p = placeScreen(101, 30);
  ASSERT_TRUE(p.fits);
  EXPECT_EQ(p.originCol, 10);
  EXPECT_EQ(p.originRow, 2);
  EXPECT_EQ(cellUnder(p, 10, 2), (Cell{1, 1}));
  EXPECT_EQ(cellUnder(p, 89, 26), (Cell{80, 25}));
  // These three lie one cell beyond the left, right and bottom edges.
  EXPECT_FALSE(cellUnder(p, 9, 2).has_value());
  EXPECT_FALSE(cellUnder(p, 90, 10).has_value());
  EXPECT_FALSE(cellUnder(p, 20, 27).has_value());
  // Unlike cellUnder, nearestCell clamps: column 0 is left of the screen and gives 1, row 29 is
  // below it and gives 25.
  EXPECT_EQ(nearestCell(p, 0, 29), (Cell{1, 25}));
  EXPECT_EQ(nearestCell(p, 100, 0), (Cell{80, 1}));

  const ScreenPlacement exact = placeScreen(80, 25);
  EXPECT_TRUE(exact.fits);
  EXPECT_EQ(cellUnder(exact, 0, 0), (Cell{1, 1}));

  // One column or one row too few is enough for no fit, and then no cell is under the pointer, not
  // even at the corner.
  for (const auto& [cols, rows] : {std::pair{79, 25}, std::pair{80, 24}, std::pair{0, 0}}) {
    const ScreenPlacement small = placeScreen(cols, rows);
    EXPECT_FALSE(small.fits);
    EXPECT_FALSE(cellUnder(small, 0, 0).has_value());
  }
}

TEST(TerminalMouse, MovementGoesByTheLargerComponent) {
  struct Case {
    int dCol, dRow, code;
  };
  // Rows grow downwards, so a negative dCol is left and a negative dRow is up. On a tie the
  // vertical direction wins, as with 2,-2, and no movement gives 0.
  const Case cases[] = {
      {0, 0, 0},
      {0, -1, keys::kMouseUp},
      {0, 3, keys::kMouseDown},
      {-5, 1, keys::kMouseLeft},
      {4, -3, keys::kMouseRight},
      {2, -2, keys::kMouseUp},
      {-1, 1, keys::kMouseDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dCol << "," << c.dRow);
    EXPECT_EQ(movementCode(c.dCol, c.dRow), c.code);
  }
}

}  // namespace
}  // namespace lp
