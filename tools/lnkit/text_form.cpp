// Helpers shared by the kit's text forms: lines, words, numbers and the
// header line that names a text form's kind.
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {
// Splits text into lines and words, reads and writes the header line, and converts decimal and
// hexadecimal bytes. The lines and words are views into the caller's text, which must outlive
// them. For forms with one field a line, readFieldLines ties these together: it splits the text,
// passes each line that is not blank or a comment to a callback and turns the first complaint into
// a numbered error.
constexpr std::string_view kHeaderStart = "; lnkit ";
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line needs no line end, and a final one adds no empty line: "a\nb" and "a\nb\n"
    // both give two lines.
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // One carriage return is removed, so texts with DOS line ends read the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = next;
  }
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

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    size_t end = pos;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    // Trailing blanks leave an empty stretch at the end of the line, which must not become a word.
    if (end > pos) words.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return words;
}

std::string lineError(size_t lineNumber, std::string_view what) {
  return "line " + std::to_string(lineNumber) + ": " + std::string(what);
}

bool readFieldLines(std::string_view text, std::string& error, const LineReader& read) {
  size_t lineNumber = 0;
  for (std::string_view line : splitLines(text)) {
    // Counted before blank and comment lines are skipped, so errors show the line's place in the
    // whole text.
    ++lineNumber;
    const auto words = splitWords(line);
    if (words.empty() || words[0].starts_with(';')) continue;
    // The callback gets the uncut line as well, because splitting loses the run of blanks inside a
    // quoted text.
    if (const auto problem = read(line, words)) {
      error = lineError(lineNumber, *problem);
      return false;
    }
  }
  return true;
}

void appendHex(std::string& out, std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += ' ';
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
  }
}

std::optional<uint8_t> parseHexByte(std::string_view word) {
  // Exactly two digits are needed, so "F" is refused. For "1F" the value goes from 1 to 16 and
  // then to 31.
  if (word.size() != 2) return std::nullopt;
  unsigned value = 0;
  for (char c : word) {
    value <<= 4;
    if (c >= '0' && c <= '9') {
      value |= static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      value |= static_cast<unsigned>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      value |= static_cast<unsigned>(c - 'a' + 10);
    } else {
      return std::nullopt;
    }
  }
  return static_cast<uint8_t>(value);
}

}  // namespace lp
