// Numbers in command arguments: decimal or "$" hexadecimal, kept to 16 bits.
#include "common/numbers.h"

#include <optional>

#include "common/message_box.h"

namespace lp {

namespace {

std::optional<uint32_t> digitValue(char c, uint32_t base) {
  if (isDigit(c)) return static_cast<uint32_t>(c - '0');
  if (base != 16) return std::nullopt;
  if (c >= 'A' && c <= 'F') return static_cast<uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  return std::nullopt;
}

// The value is computed in 32 bits and only its low 16 bits are kept, with no
// range check: "70000" is 4464. Unsigned arithmetic makes overflow wrap.
std::optional<int16_t> convert(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    const std::optional<uint32_t> digit = digitValue(text[i], base);
    if (!digit) return std::nullopt;
    value = value * base + *digit;
  }
  if (negative) value = 0u - value;
  return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
}

}  // namespace

bool parseNumber(Platform& p, std::string_view text, int16_t& value) {
  if (const std::optional<int16_t> converted = convert(text)) {
    value = *converted;
    return true;
  }
  value = -1;
  showMessage(p, "Problem with the number in this Command.");
  return false;
}

bool isNumberText(std::string_view text) {
  return convert(text).has_value();
}

int16_t digitsToNumber(std::string_view text) {
  return convert(text).value_or(int16_t{0});
}

}  // namespace lp
