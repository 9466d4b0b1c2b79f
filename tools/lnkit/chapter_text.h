// The text form of a chapter file: a header line naming its form ("plain",
// "scrambled-older" or "scrambled-newer", the scrambled ones followed by
// "offsets=ODD,EVEN", our own 1,2 when left out), then the script lines as
// plain text. A text without that header is a script to scramble in the newer form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chapter_scramble.h"

namespace lp {

inline constexpr std::string_view kChapterKind = "chapter";

// "ODD,EVEN", two numbers 0 to 255.
std::optional<ScrambleOffsets> parseOffsetsText(std::string_view text);

bool holdsScrambledChapter(std::span<const uint8_t> bytes);
std::optional<std::string> dumpChapter(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildChapter(std::string_view text, std::string& error);

}  // namespace lp
