// Drawing the text screen dot by dot from the VGA font.
#include "platform/render/screen_image.h"

#include "platform/render/vga_font.h"

namespace lp {

// Turns text cells into dots in two steps. renderCell works out one cell as palette indices;
// renderScreen calls it for every cell and looks the indices up in this table to write RGBA bytes.
// withMousePointer works before both, on its own copy of the cells, so its result is drawn like
// any other screen. Nothing is kept between calls: the caller passes the blink and cursor phases.
const std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

namespace {

// The dot rows the cursor covers, by its shape.
int cursorFirstRow(CursorShape shape) {
  switch (shape) {
    case CursorShape::Underline:
      return kCellHeightDots - 2;
    case CursorShape::HalfBlock:
      return kCellHeightDots / 2;
    case CursorShape::Block:
      return 0;
  }
  return kCellHeightDots - 2;
}

}  // namespace

CellDots renderCell(const TextScreen& screen, const Cursor& cursor, ScreenPhase phase, int col,
                    int row) {
  // A position outside the screen reads as character 0 with attribute 0, so all its dots come out
  // as colour 0.
  const uint8_t code = screen.ch(col, row);
  const uint8_t attr = screen.attr(col, row);
  const auto fg = static_cast<uint8_t>(attrFg(attr));
  const auto bg = static_cast<uint8_t>(attrBg(attr));
  const bool hidden = attrBlinks(attr) && !phase.blinkVisible;
  const bool lineDrawing = code >= 192 && code <= 223;
  const VgaGlyph& glyph = kVgaFont[code];
  const bool cursorHere =
      cursor.visible && phase.cursorVisible && cursor.col == col && cursor.row == row;
  // Without a cursor the first row is 16, which dy never reaches; an underline starts at 14 and
  // covers rows 14 and 15.
  const int cursorFrom = cursorHere ? cursorFirstRow(cursor.shape) : kCellHeightDots;
  CellDots dots{};
  size_t at = 0;
  for (int dy = 0; dy < kCellHeightDots; ++dy) {
    const uint8_t bits = hidden ? 0 : glyph[static_cast<size_t>(dy)];
    for (int dx = 0; dx < kCellWidthDots; ++dx) {
      bool on;
      if (dx < 8) {
        on = (bits & (0x80 >> dx)) != 0;
      } else {
        on = lineDrawing && (bits & 0x01) != 0;
      }
      // Comes after the glyph test, so the cursor spans all nine columns and still shows while a
      // blinking character is hidden.
      if (dy >= cursorFrom) on = true;
      dots[at++] = on ? fg : bg;
    }
  }
  return dots;
}

std::vector<uint8_t> renderScreen(const TextScreen& screen, const Cursor& cursor,
                                  ScreenPhase phase) {
  std::vector<uint8_t> image(static_cast<size_t>(kImageWidth) * kImageHeight * 4);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const CellDots dots = renderCell(screen, cursor, phase, col, row);
      const int x0 = (col - 1) * kCellWidthDots;
      const int y0 = (row - 1) * kCellHeightDots;
      for (int dy = 0; dy < kCellHeightDots; ++dy) {
        for (int dx = 0; dx < kCellWidthDots; ++dx) {
          const Rgb colour = kVgaPalette[dots[static_cast<size_t>(dy * kCellWidthDots + dx)]];
          // Column 2, row 1 has x0 = 9, so its first dot starts at byte 36.
          const size_t at =
              (static_cast<size_t>(y0 + dy) * kImageWidth + static_cast<size_t>(x0 + dx)) * 4;
          image[at] = colour.r;
          image[at + 1] = colour.g;
          image[at + 2] = colour.b;
          image[at + 3] = 0xFF;
        }
      }
    }
  }
  return image;
}

TextScreen withMousePointer(TextScreen screen, int col, int row) {
  if (col < 1) return screen;
  const uint8_t a = screen.attr(col, row);
  // Bits 7 and 3 stay in place while the three-bit colours trade places: 0x1E becomes 0x08 | 0x60
  // | 0x01 = 0x69.
  screen.setAttr(col, row,
                 static_cast<uint8_t>((a & 0x88) | ((a & 0x07) << 4) | ((a & 0x70) >> 4)));
  return screen;
}

}  // namespace lp
