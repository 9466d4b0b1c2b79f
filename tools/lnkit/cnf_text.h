// The text form of a lesson configuration (.CNF), one field a line:
//   normal-colours 14 0 / highlight-colours 15 0 / chapter INTRO / help HELP /
//   hypertext HYPER / screen SCREENS / format 5
// A name field that is not a plain name of up to 8 characters (a length byte
// over 8, bytes left after the name, control characters) is kept exactly as
// "chapter-bytes" and nine hexadecimal bytes; bytes after the format byte as
// "extra-bytes". Lines beginning with ";" are comments.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

inline constexpr std::string_view kCnfKind = "cnf";

bool holdsConfiguration(std::span<const uint8_t> bytes);
std::optional<std::string> dumpConfiguration(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildConfigurationText(std::string_view text,
                                                           std::string& error);

// What the format byte selects, in words.
std::string_view commandSetName(uint8_t formatByte);

}  // namespace lp
