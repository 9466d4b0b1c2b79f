// The numbered screen slots: save and restore with the cursor, virtual
// screens, and numbers or slots that are not there.
#include <gtest/gtest.h>

#include "platform/screen/screen_slots.h"
#include "platform/toolkit/fast_write.h"

namespace lp {
namespace {

// Saves, restores and switches screens on a bare Display. Slots are numbered 1 to 12, and 0 as the
// active slot means the physical screen. A slot holds a picture with its cursor and can also be
// made active, after which fastWrite draws into it, while saving still copies the physical screen.
TEST(ScreenSlots, SaveAndRestoreTheWholeScreenWithTheCursor) {
  Display d;
  fastWrite(d, "first", 1, 1, 0x1E);
  d.cursor = {10, 4, false, CursorShape::Block};
  saveScreenToSlot(d, 12);
  const TextScreen saved = d.physical;

  clearScreen(d, 0x07);
  d.cursor = {1, 1, true, CursorShape::Underline};
  // A blank screen goes into another slot, so restoring slot 12 also shows that the slots do not
  // share a copy.
  saveScreenToSlot(d, 1);
  EXPECT_TRUE(restoreScreenFromSlot(d, 12));
  EXPECT_EQ(d.physical, saved);
  EXPECT_EQ(d.cursor, (Cursor{10, 4, false, CursorShape::Block}));
  // The slot keeps its copy after a restore; saving again replaces it.
  EXPECT_TRUE(restoreScreenFromSlot(d, 1));
  EXPECT_TRUE(restoreScreenFromSlot(d, 12));
  EXPECT_EQ(d.physical, saved);
}

TEST(ScreenSlots, SavingTakesThePhysicalScreenEvenWithAVirtualOneActive) {
  Display d;
  fastWrite(d, "shown", 1, 1, 0x1E);
  ASSERT_TRUE(createSlot(d, 3));
  ASSERT_TRUE(setActiveScreen(d, 3));
  // With slot 3 active this lands there and leaves "shown" on the physical screen, which is what
  // slot 4 receives.
  fastWrite(d, "hidden", 1, 1, 0x2F);
  saveScreenToSlot(d, 4);
  EXPECT_EQ(slotScreen(d, 4)->ch(1, 1), 's');
  EXPECT_EQ(slotScreen(d, 3)->ch(1, 1), 'h');
}

TEST(ScreenSlots, NumbersAndSlotsThatAreNotThereDoNothing) {
  Display d;
  fastWrite(d, "keep", 1, 1, 0x1E);
  const TextScreen before = d.physical;
  // 0 and 13 lie just outside the valid range.
  for (int n : {-1, 0, 13, 200}) {
    saveScreenToSlot(d, n);
    EXPECT_FALSE(createSlot(d, n)) << n;
    EXPECT_FALSE(restoreScreenFromSlot(d, n)) << n;
    EXPECT_FALSE(slotExists(d, n)) << n;
    EXPECT_EQ(slotScreen(d, n), nullptr) << n;
    discardSlot(d, n);
  }
  EXPECT_FALSE(restoreScreenFromSlot(d, 5));  // never saved
  EXPECT_FALSE(setActiveScreen(d, 5));
  EXPECT_EQ(d.activeSlot, 0);
  EXPECT_EQ(d.physical, before);
}

TEST(ScreenSlots, CreatedSlotsAreBlankYellowOnBlackAndDiscardingTheActiveOneGoesBack) {
  Display d;
  saveScreenToSlot(d, 6);
  fastWrite(d, "old", 1, 1, 0x1E);
  // Slot 6 now holds "old", so the blank cell checked below must come from createSlot.
  saveScreenToSlot(d, 6);
  ASSERT_TRUE(createSlot(d, 6));  // re-created, its picture gone
  EXPECT_EQ(slotScreen(d, 6)->ch(1, 1), ' ');
  EXPECT_EQ(slotScreen(d, 6)->attr(80, 25), makeAttr(14, 0));

  ASSERT_TRUE(setActiveScreen(d, 6));
  discardSlot(d, 6);
  EXPECT_EQ(d.activeSlot, 0);
  EXPECT_FALSE(slotExists(d, 6));
  EXPECT_FALSE(restoreScreenFromSlot(d, 6));
  EXPECT_TRUE(setActiveScreen(d, 0));
}

}  // namespace
}  // namespace lp
