// Screen snapshots for the dump file.
#include "platform/headless/snapshot.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/text/cp437.h"

namespace lp {

// Writes a screen as lines of text and reads such text back. formatSnapshot puts out the
// characters, the attributes and the cursor in a fixed order, and parseSnapshots walks the lines
// in that same order, with one helper for each kind of line. The characters are filled in first
// and the attributes after them, into the same screen. Reading is strict and stops at the first
// line that does not fit, so a change to the format has to be made on both sides.
std::string formatSnapshot(const TextScreen& screen, const Cursor& cursor) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The two blocks take 25 * 81 + 25 * 161 = 6050 bytes when every character is one byte; longer
  // UTF-8 forms may make the string grow.
  out.reserve(8000);
  out += "screen\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const uint8_t code = screen.ch(col, row);
      // Code 0 has no graphic form; U+2400 keeps every line 80 characters wide.
      appendUtf8(out, code == 0 ? U'\u2400' : cp437ToUnicode(code));
    }
    out += '\n';
  }
  out += "attributes\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const uint8_t attr = screen.attr(col, row);
      // High half first: attribute 31 is written as 1F.
      out += kHex[attr >> 4];
      out += kHex[attr & 0x0F];
    }
    out += '\n';
  }
  out += "cursor " + std::to_string(cursor.col) + " " + std::to_string(cursor.row) +
         (cursor.visible ? " on\n" : " off\n");
  out += "end\n";
  return out;
}

namespace {

// The lines are views into the text, which must outlive them. A newline at the very end adds no
// empty line, but an empty line in the middle is kept and will fail the parse.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // the dump writes upper case only
}

// One screen line of 80 characters back into code page 437 codes on ROW.
bool parseScreenLine(std::string_view line, int row, TextScreen& screen) {
  // A position in bytes, while the loop counts characters: 80 characters may take more than 80
  // bytes. The line must be used up exactly, so both a short and a long one are refused.
  size_t pos = 0;
  for (int col = 1; col <= kScreenCols; ++col) {
    if (pos >= line.size()) return false;
    const char32_t ch = decodeUtf8(line, pos);
    const std::optional<uint8_t> code = ch == U'\u2400' ? 0 : unicodeToCp437(ch);
    if (!code) return false;
    // put sets character and attribute together, so the attribute already there is handed back
    // unchanged.
    screen.put(col, row, *code, screen.attr(col, row));
  }
  return pos == line.size();
}

bool parseAttributeLine(std::string_view line, int row, TextScreen& screen) {
  // Checked first because the loop indexes without further tests: column 1 uses indexes 0 and 1,
  // column 80 uses 158 and 159.
  if (line.size() != 2 * kScreenCols) return false;
  for (int col = 1; col <= kScreenCols; ++col) {
    const int hi = hexDigit(line[static_cast<size_t>(2 * col - 2)]);
    const int lo = hexDigit(line[static_cast<size_t>(2 * col - 1)]);
    if (hi < 0 || lo < 0) return false;
    screen.setAttr(col, row, static_cast<uint8_t>(hi * 16 + lo));
  }
  return true;
}

// "cursor COL ROW on|off"
bool parseCursorLine(std::string_view line, Cursor& cursor) {
  const std::vector<std::string> words = [&] {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < line.size()) {
      // find gives npos when no blank is left, and min turns that into the end of the line. Two
      // blanks in a row make an empty word, which spoils the count or the number test below.
      const size_t end = std::min(line.find(' ', pos), line.size());
      out.emplace_back(line.substr(pos, end - pos));
      pos = end + 1;
    }
    return out;
  }();
  if (words.size() != 4 || words[0] != "cursor") return false;
  const auto number = [](const std::string& word, int& out) {
    // Four digits at most keep atoi within the range of an int; a sign is refused.
    if (word.empty() || word.size() > 4 ||
        word.find_first_not_of("0123456789") != std::string::npos)
      return false;
    out = std::atoi(word.c_str());
    return true;
  };
  if (!number(words[1], cursor.col) || !number(words[2], cursor.row)) return false;
  if (words[3] != "on" && words[3] != "off") return false;
  cursor.visible = words[3] == "on";
  return true;
}

}  // namespace

std::vector<ScreenSnapshot> parseSnapshots(std::string_view dump, std::string* error) {
  std::vector<ScreenSnapshot> snapshots;
  const std::vector<std::string_view> lines = splitLines(dump);
  auto fail = [&](size_t lineIndex, std::string_view what) {
    // Line numbers start at 1. When the text ends too early, the number is one past its last line.
    if (error != nullptr)
      *error = "line " + std::to_string(lineIndex + 1) + ": " + std::string(what);
    return snapshots;
  };
  size_t i = 0;
  while (i < lines.size()) {
    ScreenSnapshot snap;
    if (lines[i] != "screen") return fail(i, "\"screen\" expected");
    ++i;
    // r and i advance together, so on failure i is the index of the offending line.
    for (int r = 1; r <= kScreenRows; ++r, ++i) {
      if (i >= lines.size() || !parseScreenLine(lines[i], r, snap.screen))
        return fail(i, "a screen line of 80 characters expected");
    }
    if (i >= lines.size() || lines[i] != "attributes") return fail(i, "\"attributes\" expected");
    ++i;
    for (int r = 1; r <= kScreenRows; ++r, ++i) {
      if (i >= lines.size() || !parseAttributeLine(lines[i], r, snap.screen))
        return fail(i, "an attribute line of 160 upper-case hex digits expected");
    }
    if (i >= lines.size() || !parseCursorLine(lines[i], snap.cursor))
      return fail(i, "\"cursor COL ROW on|off\" expected");
    ++i;
    if (i >= lines.size() || lines[i] != "end") return fail(i, "\"end\" expected");
    ++i;
    // Added only after its "end" line, so a failure returns complete snapshots and not the one
    // being read.
    snapshots.push_back(snap);
  }
  if (error != nullptr) error->clear();
  return snapshots;
}

}  // namespace lp
