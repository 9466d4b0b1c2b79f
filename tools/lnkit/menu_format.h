// The menu file (.MNU) in the kit: its writer, and its text form, one field a
// line in file order:
//   entries 3 / title "Our course" / box-style 7 / entry-2-text "Pages" /
//   entry-2-chapter "PAGES"
// Texts stand between the first and the last double quote of their line. A
// text that a quoted line cannot rebuild byte for byte is kept as
// "KEY-bytes" and the whole field in hexadecimal; so is a signature other
// than the player's, and bytes after the last entry are "extra-bytes".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "features/chapter_menu/chapter_menu.h"

namespace lp {

inline constexpr std::string_view kMenuKind = "mnu";

// The file of MENU: its entryCount entries (at most twenty); longer texts are
// cut to their fields.
std::vector<uint8_t> buildMenuFile(const ChapterMenu& menu);

bool holdsMenuFile(std::span<const uint8_t> bytes);
std::optional<std::string> dumpMenuFile(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildMenuText(std::string_view text, std::string& error);

}  // namespace lp
