// Helpers shared by the kit's text forms: lines, words, numbers and the
// header line that names a text form's kind.
#include "tools/lnkit/text_form.h"

#include <array>

namespace lp {

namespace {

constexpr std::string_view kHeaderStart = "; lnkit ";

// The line of TEXT from START (below its size), and START moved past it.
std::string_view takeLine(std::string_view text, size_t& start) {
  size_t end = text.find('\n', start);
  const size_t next = end == std::string_view::npos ? text.size() : end + 1;
  if (end == std::string_view::npos) end = text.size();
  std::string_view line = text.substr(start, end - start);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  start = next;
  return line;
}

}  // namespace

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) lines.push_back(takeLine(text, start));
  return lines;
}

std::string headerLine(std::string_view kind, std::string_view variant) {
  std::string line(kHeaderStart);
  line += kind;
  if (!variant.empty()) {
    line += ' ';
    line += variant;
  }
  return line;
}

// A first line that does not fit gives nothing, not an error, and callers decide whether a header
// is required. As it starts with a semicolon, readFieldLines passes over it as a comment.
std::optional<Header> readHeader(std::string_view text) {
  const auto lines = splitLines(text);
  if (lines.empty() || !lines[0].starts_with(kHeaderStart)) return std::nullopt;
  const auto words = splitWords(lines[0].substr(kHeaderStart.size()));
  if (words.empty() || words.size() > 3) return std::nullopt;
  Header header;
  header.kind = words[0];
  if (words.size() >= 2) header.variant = words[1];
  if (words.size() == 3) header.setting = words[2];
  return header;
}

std::optional<uint8_t> parseByte(std::string_view word) {
  // Three digits at most keep the value within 999, so it cannot overflow before the range test.
  // Leading zeros are fine: "007" is 7.
  if (word.empty() || word.size() > 3) return std::nullopt;
  unsigned value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 255) return std::nullopt;
  return static_cast<uint8_t>(value);
}

namespace {

// The blanks that part words: space and tab.
constexpr std::array<bool, 256> kBlank = [] {
  std::array<bool, 256> blank{};
  blank[' '] = true;
  blank['\t'] = true;
  return blank;
}();

bool isBlank(char c) {
  return kBlank[static_cast<uint8_t>(c)];
}

// The words of LINE into WORDS, which keeps its room from line to line.
// A dump's hexadecimal lines make this a word every three characters: a
// pair and its blank are taken in one step.
void splitWordsInto(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p != end) {
    if (isBlank(*p)) {
      ++p;
      continue;
    }
    if (end - p >= 3 && !isBlank(p[1]) && isBlank(p[2])) {
      words.emplace_back(p, 2);
      p += 3;
      continue;
    }
    const char* const word = p;
    while (p != end && !isBlank(*p)) ++p;
    words.emplace_back(word, static_cast<size_t>(p - word));
  }
}

}  // namespace

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  splitWordsInto(line, words);
  return words;
}

std::string lineError(size_t lineNumber, std::string_view what) {
  return "line " + std::to_string(lineNumber) + ": " + std::string(what);
}

bool readFieldLines(std::string_view text, std::string& error, const LineReader& read) {
  size_t lineNumber = 0;
  std::vector<std::string_view> words;
  // Line by line, so that a text refused early is not split whole first.
  for (size_t start = 0; start < text.size();) {
    const std::string_view line = takeLine(text, start);
    ++lineNumber;
    splitWordsInto(line, words);
    if (words.empty() || words[0].starts_with(';')) continue;
    if (const auto problem = read(line, words)) {
      error = lineError(lineNumber, *problem);
      return false;
    }
  }
  return true;
}

void appendHex(std::string& out, std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  if (bytes.empty()) return;
  // Sized once: a dump is mostly hexadecimal pairs.
  size_t at = out.size();
  out.resize(at + bytes.size() * 3 - 1, ' ');
  for (const uint8_t b : bytes) {
    out[at] = kDigits[b >> 4];
    out[at + 1] = kDigits[b & 0xF];
    at += 3;
  }
}

std::optional<uint8_t> parseHexByte(std::string_view word) {
  // The value of each hexadecimal digit, either case; 16 for any other byte.
  static constexpr std::array<uint8_t, 256> kDigitValues = [] {
    std::array<uint8_t, 256> v{};
    v.fill(16);
    for (int d = 0; d < 10; ++d) v[static_cast<size_t>('0' + d)] = static_cast<uint8_t>(d);
    for (int d = 0; d < 6; ++d) {
      v[static_cast<size_t>('A' + d)] = static_cast<uint8_t>(10 + d);
      v[static_cast<size_t>('a' + d)] = static_cast<uint8_t>(10 + d);
    }
    return v;
  }();
  if (word.size() != 2) return std::nullopt;
  const uint8_t high = kDigitValues[static_cast<uint8_t>(word[0])];
  const uint8_t low = kDigitValues[static_cast<uint8_t>(word[1])];
  if ((high | low) >= 16) return std::nullopt;
  return static_cast<uint8_t>(high << 4 | low);
}

}  // namespace lp
