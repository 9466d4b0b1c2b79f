// The include settings file (.INC) in the kit: its writer, and its text form,
// one field a line in file order:
//   nav-fg 8 / label-next "Next" / utility-3-name "Notes" / tool-click 1
// Texts stand between the first and the last double quote of their line. A
// text field that a quoted line cannot rebuild byte for byte (control
// characters, bytes left after the text) is kept as "KEY-bytes" and the whole
// field in hexadecimal. Fields left out keep the player's defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lesson_settings.h"

namespace lp {

inline constexpr std::string_view kIncludeKind = "inc";

// The 1854-byte record. The ten utility entries are written as they stand in
// utilityNames and utilityCommands (an empty name leaves a gap the player
// closes up); utilityCount is not stored. Longer texts are cut to their fields.
std::vector<uint8_t> buildIncludeFile(const LessonSettings& settings);

bool holdsIncludeFile(std::span<const uint8_t> bytes);
std::optional<std::string> dumpIncludeFile(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildIncludeText(std::string_view text, std::string& error);

}  // namespace lp
