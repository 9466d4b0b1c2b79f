// The text form of a page file (.hlp, .hyp): "colours F B", an optional
// "table" line of the fifteen characters of the packing code (decimal codes;
// without it the most frequent characters are chosen), then for each page
// "page LINES WIDTH TITLE" ("-" for the number of its lines or the longest
// one) and its lines, each written after a "|". A file the kit would not
// write the same way back is dumped as "raw" hexadecimal bytes instead.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

inline constexpr std::string_view kPageFileKind = "page-file";

bool holdsPageFile(std::span<const uint8_t> bytes);
std::optional<std::string> dumpPageFile(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildPageFile(std::string_view text, std::string& error);

}  // namespace lp
