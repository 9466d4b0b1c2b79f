// The small text functions every quiz player screen is built with: blank
// tests, centring, padding, trimming and letter case.
#pragma once

#include <string>
#include <string_view>

namespace lp {

// Empty, or nothing but spaces.
bool isBlank(std::string_view text);
// TEXT centred in WIDTH columns, padded on both sides with FILL; the odd
// extra character goes to the right. A longer text is cut to WIDTH.
std::string centreText(std::string_view text, int width, char fill = ' ');
// TEXT filled up to LENGTH with FILL, or cut to LENGTH.
std::string padRight(std::string_view text, int length, char fill = ' ');
// TEXT without the copies of CH at its end.
std::string trimRight(std::string_view text, char ch = ' ');
std::string removeSpaces(std::string_view text);
// Only a to z change: the display code page's accented letters stay as they are.
std::string upperCase(std::string_view text);
std::string repeatChar(int count, char ch);

}  // namespace lp
