// The console with the ANSI driver loaded, as "type" shows a picture file on it.
#include "platform/text/ansi_screen.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace lp {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kEndOfFile = 0x1A;
// The driver keeps a small parameter buffer; further parameters are ignored.
constexpr size_t kMaxParams = 16;
constexpr int kTabWidth = 8;

// ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white)
// to the text screen's colour numbers.
constexpr std::array<uint8_t, 8> kAnsiToScreen = {0, 4, 2, 6, 1, 5, 3, 7};

void scrollUp(AnsiScreen& s) {
  auto& b = s.screen.bytes;
  std::copy(b.begin() + 2 * kScreenCols, b.end(), b.begin());
  for (int col = 1; col <= kScreenCols; ++col) s.screen.put(col, kScreenRows, ' ', s.attr);
}

void lineFeed(AnsiScreen& s) {
  if (s.row < kScreenRows) {
    ++s.row;
  } else {
    scrollUp(s);
  }
}

// The console moves on at once after the 80th column, so a line of exactly
// 80 characters followed by CR LF leaves an empty line: DOS does this too.
void writeChar(AnsiScreen& s, uint8_t c) {
  s.screen.put(s.col, s.row, c, s.attr);
  if (++s.col > kScreenCols) {
    s.col = 1;
    lineFeed(s);
  }
}

void selectGraphicRendition(AnsiScreen& s, int param) {
  uint8_t& a = s.attr;
  const auto fg = static_cast<uint8_t>(a & 0x07);
  const auto bg = static_cast<uint8_t>((a >> 4) & 0x07);
  if (param == 0) {
    a = 0x07;
  } else if (param == 1) {
    a = static_cast<uint8_t>(a | 0x08);
  } else if (param == 5) {
    a = static_cast<uint8_t>(a | 0x80);
  } else if (param == 7) {
    a = static_cast<uint8_t>((a & 0x88) | (fg << 4) | bg);
  } else if (param == 8) {
    a = static_cast<uint8_t>((a & 0xF0) | bg);
  } else if (param >= 30 && param <= 37) {
    a = static_cast<uint8_t>((a & 0xF8) | kAnsiToScreen[static_cast<size_t>(param - 30)]);
  } else if (param >= 40 && param <= 47) {
    a = static_cast<uint8_t>((a & 0x8F) | (kAnsiToScreen[static_cast<size_t>(param - 40)] << 4));
  }
}

struct Sequence {
  std::array<int, kMaxParams> params{};
  size_t count = 0;  // parameters given (an empty one counts as 0)

  // Parameter I, or DEFAULT when it is missing or 0 (a count or position of 0 means 1).
  int countOr(size_t i, int defaultValue) const {
    return i < count && params[i] != 0 ? params[i] : defaultValue;
  }
};

void erase(TextScreen& screen, int fromIndex, int toIndex, uint8_t attr) {
  for (int i = fromIndex; i < toIndex; ++i) screen.putAt(i, ' ', attr);
}

void runSequence(AnsiScreen& s, const Sequence& q, uint8_t command) {
  switch (command) {
    case 'A':
      s.row = std::max(1, s.row - q.countOr(0, 1));
      break;
    case 'B':
      s.row = std::min(kScreenRows, s.row + q.countOr(0, 1));
      break;
    case 'C':
      s.col = std::min(kScreenCols, s.col + q.countOr(0, 1));
      break;
    case 'D':
      s.col = std::max(1, s.col - q.countOr(0, 1));
      break;
    case 'H':
    case 'f':
      s.row = std::clamp(q.countOr(0, 1), 1, kScreenRows);
      s.col = std::clamp(q.countOr(1, 1), 1, kScreenCols);
      break;
    case 's':
      s.savedCol = s.col;
      s.savedRow = s.row;
      break;
    case 'u':
      s.col = s.savedCol;
      s.row = s.savedRow;
      break;
    case 'J':
      // The driver knows only "2J": the whole screen, cursor home.
      if (q.count >= 1 && q.params[0] == 2) {
        erase(s.screen, 0, kScreenCells, s.attr);
        s.col = 1;
        s.row = 1;
      }
      break;
    case 'K':
      erase(s.screen, TextScreen::cellIndex(s.col, s.row),
            TextScreen::cellIndex(kScreenCols, s.row) + 1, s.attr);
      break;
    case 'm':
      if (q.count == 0) selectGraphicRendition(s, 0);
      for (size_t i = 0; i < q.count; ++i) selectGraphicRendition(s, q.params[i]);
      break;
    default:
      break;  // modes, key reassignment and the rest change nothing on the screen
  }
}

bool isFinalByte(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Reads the sequence after ESC "[" from POS; returns the position after it.
// An unfinished sequence at the end of the data is dropped.
size_t readSequence(std::span<const uint8_t> bytes, size_t pos, AnsiScreen& s) {
  Sequence q;
  bool inNumber = false;
  bool inQuote = false;
  while (pos < bytes.size()) {
    const uint8_t c = bytes[pos++];
    if (c == kEndOfFile) return bytes.size();
    if (inQuote) {
      if (c == '"') inQuote = false;
      continue;
    }
    if (c == '"') {
      inQuote = true;
    } else if (c >= '0' && c <= '9') {
      if (!inNumber) {
        if (q.count < kMaxParams) q.params[q.count] = 0;
        ++q.count;
        inNumber = true;
      }
      if (q.count <= kMaxParams) {
        int& v = q.params[q.count - 1];
        v = std::min(9999, v * 10 + (c - '0'));
      }
    } else if (c == ';') {
      if (!inNumber) {
        if (q.count < kMaxParams) q.params[q.count] = 0;
        ++q.count;
      }
      inNumber = false;
    } else if (isFinalByte(c)) {
      q.count = std::min(q.count, kMaxParams);
      runSequence(s, q, c);
      return pos;
    }
    // "=", "?" and other intermediate bytes are skipped.
  }
  return pos;
}

}  // namespace

void drawAnsi(std::span<const uint8_t> bytes, AnsiScreen& s) {
  s.col = std::clamp(s.col, 1, kScreenCols);
  s.row = std::clamp(s.row, 1, kScreenRows);
  size_t pos = 0;
  while (pos < bytes.size()) {
    const uint8_t c = bytes[pos++];
    if (c == kEndOfFile) return;
    if (c == kEsc && pos < bytes.size() && bytes[pos] == '[') {
      pos = readSequence(bytes, pos + 1, s);
      continue;
    }
    switch (c) {
      case '\r':
        s.col = 1;
        break;
      case '\n':
        lineFeed(s);
        break;
      case '\b':
        s.col = std::max(1, s.col - 1);
        break;
      case '\t': {
        // DOS expands a tab into blanks up to the next stop of eight columns.
        const int blanks = kTabWidth - (s.col - 1) % kTabWidth;
        for (int i = 0; i < blanks; ++i) writeChar(s, ' ');
        break;
      }
      case 0x07:
        ++s.bells;
        break;
      default:
        writeChar(s, c);
        break;
    }
  }
}

}  // namespace lp
