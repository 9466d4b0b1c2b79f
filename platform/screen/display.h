// The screen layer: the physical screen, the twelve numbered whole-screen slots,
// which of them receives output, the hardware cursor, the current text
// attribute and the toolkit's stack of saved areas.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/screen/text_screen.h"

namespace lp {

struct SavedArea {
  int col1 = 1, row1 = 1, col2 = 1, row2 = 1;
  std::vector<uint8_t> bytes;  // character and attribute of each cell, row by row
  Cursor cursor;
  bool popup = false;  // saved by a pop-up window, which its closing restores
};

inline constexpr int kScreenSlots = 12;
inline constexpr int kMaxSavedAreas = 10;

struct Display {
  TextScreen physical;
  std::array<TextScreen, kScreenSlots> slots;  // slot n is slots[n - 1]
  std::array<bool, kScreenSlots> slotInUse{};  // a slot exists from its creation until discarded
  std::array<Cursor, kScreenSlots> slotCursors{};
  int activeSlot = 0;  // 0: output goes to the physical screen
  // The cursor of the active screen: the hardware cursor, or while a slot is
  // active that slot's own, with the hardware cursor kept in physicalCursor.
  Cursor cursor;
  Cursor physicalCursor;
  uint8_t textAttr = 0x07;
  std::vector<SavedArea> savedAreas;  // at most kMaxSavedAreas

  TextScreen& out() {
    return activeSlot == 0 ? physical : slots[static_cast<size_t>(activeSlot - 1)];
  }
  const TextScreen& out() const {
    return activeSlot == 0 ? physical : slots[static_cast<size_t>(activeSlot - 1)];
  }
  // The hardware cursor, whichever screen is active.
  Cursor& shownCursor() { return activeSlot == 0 ? cursor : physicalCursor; }
  const Cursor& shownCursor() const { return activeSlot == 0 ? cursor : physicalCursor; }
};

}  // namespace lp
