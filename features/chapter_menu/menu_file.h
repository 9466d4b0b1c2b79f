// The menu file (.MNU): a signature, the menu's settings and up to twenty
// chapter entries of fixed size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "features/chapter_menu/chapter_menu.h"

namespace lp {

inline constexpr uint8_t kMenuSignature[4] = {0x03, 0x4D, 0x04, 0x55};
inline constexpr uint8_t kOldMenuSignature[4] = {0x03, 0x4D, 0x4E, 0x55};  // "MNU"
inline constexpr size_t kMenuHeaderBytes = 172;
inline constexpr size_t kMenuEntryBytes = 38;

enum class MenuStatus {
  Ok,
  OldFormat,      // the "MNU" signature: refused, "Please convert."
  NotMenuFile,    // any other signature, or 3 bytes or fewer
  BadEntryCount,  // N of 0 or above 20: the file cannot be a menu
  TooShort,       // the right signature but fewer bytes than its N entries need
};

struct MenuParse {
  MenuStatus status = MenuStatus::Ok;
  uint8_t entryCountByte = 0;  // the count as the file gives it
  ChapterMenu menu;            // every field from the file when status is Ok
};

// The file's size needed for COUNT entries.
constexpr size_t menuFileBytes(size_t count) {
  return kMenuHeaderBytes + kMenuEntryBytes * count;
}

MenuParse parseMenuFile(std::span<const uint8_t> bytes);

}  // namespace lp
