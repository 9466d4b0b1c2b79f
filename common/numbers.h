// Numbers in command arguments.
#pragma once

#include <cstdint>
#include <string_view>

namespace lp {

struct Platform;

// Blanks, an optional sign, then decimal digits or "$" and hexadecimal digits,
// nothing after; the low 16 bits of the value. On failure shows "Problem with
// the number in this Command.", sets VALUE to -1 and returns false.
bool parseNumber(Platform& p, std::string_view text, int16_t& value);
// The same conversion without a message: 0 for a text that does not convert.
int16_t digitsToNumber(std::string_view text);
// Whether parseNumber takes TEXT (lnkit check names an argument it refuses).
bool isNumberText(std::string_view text);
constexpr bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace lp
