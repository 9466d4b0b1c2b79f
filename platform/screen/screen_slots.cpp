// The numbered whole-screen slots.
#include "platform/screen/screen_slots.h"

namespace lp {

namespace {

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
  d.slotCursors[slotIndex(n)] = d.cursor;
  d.slotInUse[slotIndex(n)] = true;
}

bool restoreScreenFromSlot(Display& d, int n) {
  if (!slotExists(d, n)) return false;
  d.physical = d.slots[slotIndex(n)];
  d.cursor = d.slotCursors[slotIndex(n)];
  return true;
}

bool createSlot(Display& d, int n) {
  if (!isSlotNumber(n)) return false;
  d.slots[slotIndex(n)].fill(' ', makeAttr(14, 0));
  d.slotCursors[slotIndex(n)] = Cursor{};
  d.slotInUse[slotIndex(n)] = true;
  return true;
}

void discardSlot(Display& d, int n) {
  if (!slotExists(d, n)) return;
  d.slotInUse[slotIndex(n)] = false;
  d.slots[slotIndex(n)] = TextScreen{};
  if (d.activeSlot == n) d.activeSlot = 0;
}

bool setActiveScreen(Display& d, int n) {
  if (n != 0 && !slotExists(d, n)) return false;
  d.activeSlot = n;
  return true;
}

}  // namespace lp
