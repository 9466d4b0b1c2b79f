// The twelve numbered whole-screen slots (1 to 12): saving the physical
// screen and the cursor into a slot, bringing it back, virtual screens. A
// number outside 1..12 or a slot that does not exist makes an operation do
// nothing, as the toolkit did.
#pragma once

#include "platform/screen/display.h"

namespace lp {

constexpr bool isSlotNumber(int n) {
  return n >= 1 && n <= kScreenSlots;
}
bool slotExists(const Display& d, int n);
// The slot's image, or null when it does not exist.
const TextScreen* slotScreen(const Display& d, int n);
TextScreen* slotScreen(Display& d, int n);

// Saves the physical screen and the cursor into slot n, creating it.
void saveScreenToSlot(Display& d, int n);
// Copies slot n onto the physical screen and restores its cursor; false when
// the slot does not exist.
bool restoreScreenFromSlot(Display& d, int n);
// The hardware cursor becomes the one saved with slot n.
void restoreSlotCursor(Display& d, int n);
// Creates (or re-creates) slot n cleared to blanks in yellow on black.
bool createSlot(Display& d, int n);
// Discards slot n; when it was the active screen the physical screen becomes active.
void discardSlot(Display& d, int n);
// Makes slot n (0: the physical screen) the active screen; false, with
// nothing changed, for a slot that does not exist. Each screen keeps its own
// cursor: the one of the screen left is kept, the one of the screen chosen
// becomes the cursor that output moves.
bool setActiveScreen(Display& d, int n);

}  // namespace lp
