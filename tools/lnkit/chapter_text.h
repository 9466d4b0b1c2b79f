// The text form of a chapter file: a header line naming its form ("plain",
// "scrambled-older" or "scrambled-newer"), then the script lines as plain
// text. A text without that header is a script to scramble in the newer form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

inline constexpr std::string_view kChapterKind = "chapter";

bool holdsScrambledChapter(std::span<const uint8_t> bytes);
std::optional<std::string> dumpChapter(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildChapter(std::string_view text, std::string& error);

}  // namespace lp
