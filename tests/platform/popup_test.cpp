// Pop-up windows: what they cover comes back with the cursor, nested pop-ups
// close in order, and a virtual screen gets none.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/screen/screen_slots.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/popup.h"
#include "platform/toolkit/saved_area.h"
#include "tests/support/fake_front_end.h"

namespace lp {
namespace {

// Opens and closes pop-ups over a background whose rows all differ, then compares the whole screen
// with a copy made earlier. Opening stores the covered cells and the cursor in the display's
// savedAreas, a stack of limited size that plain saveArea calls share. Closing puts back the
// newest pop-up and drops its entry, so pop-ups must close in the reverse order of opening.
struct Fixture {
  test::FakeFrontEnd fe;
  Trace trace;
  Platform p{fe, trace};

  Fixture() {
    for (int row = 1; row <= kScreenRows; ++row) {
      // Rows 1 to 25 get the letters b to z, so a row put back in the wrong place cannot go
      // unnoticed.
      fastWrite(p.display, std::string(80, static_cast<char>('a' + row % 26)), 1, row, 0x1E);
    }
    p.display.cursor = {7, 3, true, CursorShape::Underline};
  }
};

TEST(Popup, ClosingBringsBackWhatItCoveredAndTheCursor) {
  const struct {
    PopupFrame frame;
    // The cell checked is diagonal to the lower right corner: a box ending at (30, 12) shades (31,
    // 13).
    int shadowCol, shadowRow;  // a cell of the shadow, or 0
  } cases[] = {
      {{10, 5, 30, 12, 0x4E, 2, false, false}, 0, 0},
      {{10, 5, 30, 12, 0x1F, 1, true, false}, 31, 13},
      {{20, 8, 60, 14, 0x1F, 1, false, true}, 0, 0},
      {{1, 1, 80, 25, 0x70, 2, true, false}, 0, 0},  // starts in column 1: no shadow
  };
  for (const auto& c : cases) {
    Fixture f;
    const TextScreen before = f.p.display.physical;
    ASSERT_TRUE(openPopup(f.p, c.frame));
    // This refers to the live screen and is no copy, so the checks through it must come before
    // closePopup.
    const TextScreen& open = f.p.display.physical;
    EXPECT_EQ(open.attr(c.frame.col1, c.frame.row1), c.frame.attr);
    // The background has a letter here, so a blank shows that opening cleared the inside.
    EXPECT_EQ(open.ch(c.frame.col1 + 1, c.frame.row1 + 1), ' ');
    if (c.shadowCol != 0) {
      EXPECT_EQ(open.attr(c.shadowCol, c.shadowRow), 0x08);
    }
    // Moving and hiding the cursor while the pop-up is open proves that closing restores the
    // stored one.
    f.p.display.cursor = {40, 20, false, CursorShape::Block};
    closePopup(f.p.display);
    EXPECT_EQ(f.p.display.physical, before) << c.frame.col1 << "," << c.frame.row1;
    EXPECT_EQ(f.p.display.cursor, (Cursor{7, 3, true, CursorShape::Underline}));
    EXPECT_TRUE(f.p.display.savedAreas.empty());
  }
}

TEST(Popup, NestedPopupsCloseInTurnAndAStrayCloseDoesNothing) {
  Fixture f;
  const TextScreen before = f.p.display.physical;
  ASSERT_TRUE(openPopup(f.p, {5, 5, 40, 15, 0x1F, 1, false, false}));
  // The second box overlaps the first in columns 20 to 40 and rows 10 to 15; closing it must bring
  // back the first box there, not the background.
  const TextScreen first = f.p.display.physical;
  ASSERT_TRUE(openPopup(f.p, {20, 10, 60, 20, 0x4E, 2, false, false}));
  closePopup(f.p.display);
  EXPECT_EQ(f.p.display.physical, first);
  closePopup(f.p.display);
  EXPECT_EQ(f.p.display.physical, before);
  closePopup(f.p.display);
  EXPECT_EQ(f.p.display.physical, before);
}

TEST(Popup, ClosingLeavesOtherSavedAreasAloneBelowIt) {
  Fixture f;
  // This plain area goes on the same stack, below the pop-up, and must still be there after both
  // closes.
  ASSERT_TRUE(saveArea(f.p.display, 1, 1, 80, 25));
  ASSERT_TRUE(openPopup(f.p, {5, 5, 40, 15, 0x1F, 1, false, false}));
  closePopup(f.p.display);
  ASSERT_EQ(f.p.display.savedAreas.size(), 1u);
  // With no pop-up open, closing touches no plain saved area.
  closePopup(f.p.display);
  EXPECT_EQ(f.p.display.savedAreas.size(), 1u);
}

TEST(Popup, NoneOnAVirtualScreenAndNoneOnAFullStack) {
  Fixture f;
  ASSERT_TRUE(createSlot(f.p.display, 2));
  ASSERT_TRUE(setActiveScreen(f.p.display, 2));
  // A copy of the slot, so the later comparison would show anything drawn into the virtual screen.
  const TextScreen slot = *slotScreen(f.p.display, 2);
  EXPECT_FALSE(openPopup(f.p, {5, 5, 40, 15, 0x1F, 1, false, false}));
  EXPECT_EQ(*slotScreen(f.p.display, 2), slot);
  EXPECT_TRUE(f.p.display.savedAreas.empty());

  Fixture g;
  // Small areas fill the stack to its limit; openPopup then has nowhere to store what it would
  // cover and must refuse before drawing.
  for (int i = 0; i < kMaxSavedAreas; ++i) ASSERT_TRUE(saveArea(g.p.display, 1, 1, 2, 2));
  const TextScreen before = g.p.display.physical;
  EXPECT_FALSE(openPopup(g.p, {5, 5, 40, 15, 0x1F, 1, false, false}));
  EXPECT_EQ(g.p.display.physical, before);
}

}  // namespace
}  // namespace lp
