// The quiz player's text functions.
#include "quiz/screen/text_functions.h"

#include <algorithm>

namespace lp {

// Helpers that hold no state and treat one byte as one column. Those that build text return a new
// string, and a width, length or count of zero or less gives an empty one.
bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string centreText(std::string_view text, int width, char fill) {
  if (width <= 0) return {};
  const size_t w = static_cast<size_t>(width);
  if (text.size() >= w) return std::string(text.substr(0, w));
  // Integer division rounds down: "abc" in 6 columns gets (6 - 3) / 2 = 1 on the left and the
  // remaining 2 on the right.
  const size_t left = (w - text.size()) / 2;
  std::string out(left, fill);
  out += text;
  out.append(w - out.size(), fill);
  return out;
}

std::string padRight(std::string_view text, int length, char fill) {
  if (length <= 0) return {};
  const size_t n = static_cast<size_t>(length);
  std::string out(text.substr(0, n));
  // The cut above leaves at most n characters, so this unsigned subtraction cannot wrap round.
  out.append(n - out.size(), fill);
  return out;
}

std::string trimRight(std::string_view text, char ch) {
  const size_t last = text.find_last_not_of(ch);
  // npos comes back for an empty text and for one made up of CH alone.
  return last == std::string_view::npos ? std::string{} : std::string(text.substr(0, last + 1));
}

std::string removeSpaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string repeatChar(int count, char ch) {
  return count > 0 ? std::string(static_cast<size_t>(count), ch) : std::string{};
}

}  // namespace lp
