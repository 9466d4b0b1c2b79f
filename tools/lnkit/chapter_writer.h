// Writes scrambled chapter files and reads them back to plain text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chapter_scramble.h"

namespace lp {

enum class ScrambleForm { Older, Newer };

// The signature line, then every line of PLAINTEXT scrambled and ended by
// CR LF, with OFFSETS. Lines of PLAINTEXT may end with LF or CR LF. A line holding a
// character that would scramble into CR, LF or the end-of-file byte is
// refused: ERROR names the line, the first line of PLAINTEXT being line
// FIRSTLINENUMBER.
std::optional<std::vector<uint8_t>> scrambleChapter(
    std::string_view plainText, ScrambleForm form, std::string& error, size_t firstLineNumber = 1,
    ScrambleOffsets offsets = kDefaultScrambleOffsets);

// scrambleChapter, refused unless the player finds OFFSETS in the file again:
// what the kit writes plays as its text says.
std::optional<std::vector<uint8_t>> scrambleChapterForPlayer(
    std::string_view plainText, ScrambleForm form, std::string& error, size_t firstLineNumber = 1,
    ScrambleOffsets offsets = kDefaultScrambleOffsets);

// The inverse of scrambleChapter: the script lines as plain text, each ended
// by CR LF. Accepts both signatures and refuses anything else, and refuses a
// line that descrambles into a line break (it would not survive as plain
// text); ERROR says why.
std::optional<std::string> descrambleChapter(std::span<const uint8_t> bytes, std::string& error,
                                             ScrambleOffsets offsets = kDefaultScrambleOffsets);

// The lines of a chapter file as the player reads them: a line ends at CR LF,
// a lone CR or a lone LF, and an end-of-file byte ends the text.
std::vector<std::string_view> splitChapterLines(std::string_view fileText);

// The scrambled form named by the first four bytes, if they are a scrambled signature.
std::optional<ScrambleForm> scrambledFormOf(std::span<const uint8_t> bytes);

}  // namespace lp
