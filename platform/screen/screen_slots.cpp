// The numbered whole-screen slots.
#include "platform/screen/screen_slots.h"

namespace lp {

namespace {

// Slots are numbered from 1 but stored from 0, so a number must be checked before it is turned
// into an index. The active screen's cursor lives in d.cursor, and a slot's entry in slotCursors
// is brought up to date only when setActiveScreen leaves it. The functions here therefore treat
// the active slot separately.
size_t slotIndex(int n) {
  return static_cast<size_t>(n - 1);
}

}  // namespace

bool slotExists(const Display& d, int n) {
  return isSlotNumber(n) && d.slotInUse[slotIndex(n)];
}

const TextScreen* slotScreen(const Display& d, int n) {
  return slotExists(d, n) ? &d.slots[slotIndex(n)] : nullptr;
}

TextScreen* slotScreen(Display& d, int n) {
  return slotExists(d, n) ? &d.slots[slotIndex(n)] : nullptr;
}

void saveScreenToSlot(Display& d, int n) {
  if (!isSlotNumber(n)) return;
  d.slots[slotIndex(n)] = d.physical;
  d.slotCursors[slotIndex(n)] = d.shownCursor();
  // Otherwise leaving slot n would write its old live cursor over the one just saved.
  if (d.activeSlot == n) d.cursor = d.physicalCursor;
  d.slotInUse[slotIndex(n)] = true;
}

bool restoreScreenFromSlot(Display& d, int n) {
  if (!slotExists(d, n)) return false;
  d.physical = d.slots[slotIndex(n)];
  restoreSlotCursor(d, n);
  return true;
}

void restoreSlotCursor(Display& d, int n) {
  if (!slotExists(d, n)) return;
  const Cursor c = d.activeSlot == n ? d.cursor : d.slotCursors[slotIndex(n)];
  d.shownCursor() = c;
}

bool createSlot(Display& d, int n) {
  if (!isSlotNumber(n)) return false;
  d.slots[slotIndex(n)].fill(' ', makeAttr(14, 0));
  d.slotCursors[slotIndex(n)] = Cursor{};
  if (d.activeSlot == n) d.cursor = Cursor{};
  d.slotInUse[slotIndex(n)] = true;
  return true;
}

void discardSlot(Display& d, int n) {
  if (!slotExists(d, n)) return;
  // This also brings the hardware cursor back into d.cursor and keeps activeSlot from naming a
  // discarded slot.
  if (d.activeSlot == n) setActiveScreen(d, 0);
  d.slotInUse[slotIndex(n)] = false;
  d.slots[slotIndex(n)] = TextScreen{};
}

bool setActiveScreen(Display& d, int n) {
  if (n != 0 && !slotExists(d, n)) return false;
  if (n == d.activeSlot) return true;
  if (d.activeSlot == 0) {
    // The cursor is put away under the old activeSlot before that changes: going from 3 to 5
    // stores into slot 3, then loads slot 5's.
    d.physicalCursor = d.cursor;
  } else {
    d.slotCursors[slotIndex(d.activeSlot)] = d.cursor;
  }
  d.activeSlot = n;
  d.cursor = n == 0 ? d.physicalCursor : d.slotCursors[slotIndex(n)];
  return true;
}

}  // namespace lp
