// Pictures of the text screen: the 80x25 cells drawn as a VGA text screen
// shows them, 9x16 dots a cell, in the sixteen VGA colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/screen/text_screen.h"

namespace lp {

inline constexpr int kCellWidthDots = 9;
inline constexpr int kCellHeightDots = 16;
inline constexpr int kImageWidth = kScreenCols * kCellWidthDots;    // 720
inline constexpr int kImageHeight = kScreenRows * kCellHeightDots;  // 400

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The VGA palette of the sixteen text colours (colour 6 brown, not dark yellow).
extern const std::array<Rgb, 16> kVgaPalette;

struct ScreenPhase {
  bool blinkVisible = true;   // characters with the blink attribute shown (the "on" half)
  bool cursorVisible = true;  // the hardware cursor drawn (its own blink's "on" half)
};

// The dots of one cell (COL, ROW from 1) as palette colours 0..15, row by
// row from the top, kCellWidthDots a row; drawn as renderScreen draws it.
using CellDots = std::array<uint8_t, kCellWidthDots * kCellHeightDots>;
CellDots renderCell(const TextScreen& screen, const Cursor& cursor, ScreenPhase phase, int col,
                    int row);

// SCREEN with the mouse pointer drawn as the text-mode mouse driver draws it:
// the cell at COL, ROW (from 1) with its foreground and background colours
// swapped, blink and brightness kept. A column below 1 draws no pointer.
TextScreen withMousePointer(TextScreen screen, int col, int row);

// RGBA bytes, row by row from the top, kImageWidth x kImageHeight dots. The
// ninth dot column repeats the eighth for the line-drawing characters 192 to
// 223 and is background for the others; the cursor, where shown, covers the
// lower two dot rows (underline), the lower half or the whole cell in the
// cell's foreground colour.
std::vector<uint8_t> renderScreen(const TextScreen& screen, const Cursor& cursor,
                                  ScreenPhase phase = {});

}  // namespace lp
