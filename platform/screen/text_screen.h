// The 80x25 text screen in the layout of text video memory: 2000 cells of a
// character byte followed by an attribute byte, row by row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lp {

inline constexpr int kScreenCols = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCells = kScreenCols * kScreenRows;
inline constexpr int kScreenBytes = kScreenCells * 2;

// Background x 16 + foreground; a foreground of 128 or more sets the blink bit.
constexpr uint8_t makeAttr(int fg, int bg) {
  return static_cast<uint8_t>((bg << 4) + fg);
}
constexpr int attrFg(uint8_t attr) {
  return attr & 0x0F;
}
constexpr int attrBg(uint8_t attr) {
  return (attr >> 4) & 0x07;
}
constexpr bool attrBlinks(uint8_t attr) {
  return (attr & 0x80) != 0;
}

struct TextScreen {
  std::array<uint8_t, kScreenBytes> bytes{};

  // Blank in light grey on black: a copy of a screen made at compile time,
  // as every display makes a screen for each of its slots.
  TextScreen() : bytes(kBlank) {}

  // Cells are 1-based (column 1..80, row 1..25); positions outside are ignored.
  static constexpr bool inside(int col, int row) {
    return col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
  }
  static constexpr int cellIndex(int col, int row) { return (row - 1) * kScreenCols + (col - 1); }

  uint8_t ch(int col, int row) const {
    return inside(col, row) ? bytes[static_cast<size_t>(2 * cellIndex(col, row))] : 0;
  }
  uint8_t attr(int col, int row) const {
    return inside(col, row) ? bytes[static_cast<size_t>(2 * cellIndex(col, row) + 1)] : 0;
  }
  void put(int col, int row, uint8_t c, uint8_t a) {
    if (inside(col, row)) putAt(cellIndex(col, row), c, a);
  }
  // Linear cell index 0..1999: the screen as one buffer, as the toolkit writes it.
  void putAt(int index, uint8_t c, uint8_t a) {
    if (index < 0 || index >= kScreenCells) return;
    bytes[static_cast<size_t>(2 * index)] = c;
    bytes[static_cast<size_t>(2 * index + 1)] = a;
  }
  void setAttr(int col, int row, uint8_t a) {
    if (inside(col, row)) bytes[static_cast<size_t>(2 * cellIndex(col, row) + 1)] = a;
  }
  void fill(uint8_t c, uint8_t a) {
    for (size_t i = 0; i < bytes.size(); i += 2) {
      bytes[i] = c;
      bytes[i + 1] = a;
    }
  }
  bool operator==(const TextScreen&) const = default;

 private:
  static constexpr std::array<uint8_t, kScreenBytes> kBlank = [] {
    std::array<uint8_t, kScreenBytes> b{};
    for (size_t i = 0; i < b.size(); i += 2) {
      b[i] = ' ';
      b[i + 1] = 0x07;
    }
    return b;
  }();
};

enum class CursorShape { Underline, HalfBlock, Block };

// The hardware cursor.
struct Cursor {
  int col = 1;
  int row = 1;
  bool visible = true;
  CursorShape shape = CursorShape::Underline;
  bool operator==(const Cursor&) const = default;
};

}  // namespace lp
