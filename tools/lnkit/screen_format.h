// The text form of a screen file (.SCR): each screen is a "name NAME" line
// followed by either a screen in the text of a headless snapshot ("screen",
// 25 lines of characters, "attributes", 25 lines of hex, an optional cursor
// line, "end") or "ansi N" and N lines of an ANSI picture, drawn as the
// console would show it. A file the kit would not write the same way back is
// dumped as "raw" hexadecimal bytes instead.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/text_screen.h"

namespace lp {

inline constexpr std::string_view kScreenFileKind = "screen-file";
inline constexpr std::string_view kRawVariant = "raw";

bool holdsScreenFile(std::span<const uint8_t> bytes);
std::optional<std::string> dumpScreenFile(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildScreenFile(std::string_view text, std::string& error);

// A raw screen image of 4000 bytes (the cells row by row, a character and its
// attribute each), as "#SK,V,n,F,file" reads it: the text form is the
// header line and one screen, as snapshot text or an ANSI picture.
inline constexpr std::string_view kScreenImageKind = "screen-image";
bool holdsScreenImage(std::span<const uint8_t> bytes);
std::optional<std::string> dumpScreenImage(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildScreenImage(std::string_view text, std::string& error);

// The snapshot text of one screen, from its "screen" line on; the number of
// lines it took, or nothing (ERROR set) when it is malformed.
std::optional<size_t> parseScreenText(std::span<const std::string_view> lines, TextScreen& screen,
                                      std::string& error);

// Bytes as lines of hexadecimal pairs, and back (blanks between pairs allowed).
std::string hexLines(std::span<const uint8_t> bytes);
std::optional<std::vector<uint8_t>> parseHexLines(std::span<const std::string_view> lines,
                                                  size_t firstLineNumber, std::string& error);

}  // namespace lp
