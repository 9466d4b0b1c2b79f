// Code page 437, the character set of the text screen, and its mapping to
// Unicode with graphic forms for 1 to 31 and 127.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lp {

// Code 0 maps to U+2400 so that every snapshot line holds exactly 80 characters.
char32_t cp437ToUnicode(uint8_t code);
std::optional<uint8_t> unicodeToCp437(char32_t ch);

std::string cp437ToUtf8(std::string_view cp437);
// Characters without a code page 437 form become '?'.
std::string utf8ToCp437(std::string_view utf8);

// Decodes one UTF-8 character at pos and advances pos; malformed input yields U+FFFD.
char32_t decodeUtf8(std::string_view text, size_t& pos);
void appendUtf8(std::string& out, char32_t ch);

}  // namespace lp
