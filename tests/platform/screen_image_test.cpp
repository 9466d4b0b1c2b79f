// The picture of a text screen: a cell's dots in its colours, the ninth dot
// column, blinking, the cursor, the palette, and the same screen giving the
// same bytes.
#include "platform/render/screen_image.h"

#include <gtest/gtest.h>

#include "platform/render/vga_font.h"

namespace lp {
namespace {

Rgb dotAt(const std::vector<uint8_t>& image, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * kImageWidth + static_cast<size_t>(x)) * 4;
  return {image[at], image[at + 1], image[at + 2]};
}

bool glyphDot(uint8_t code, int dx, int dy) {
  return (kVgaFont[code][static_cast<size_t>(dy)] & (0x80 >> dx)) != 0;
}

constexpr Rgb kYellow{0xFF, 0xFF, 0x55};
constexpr Rgb kBlue{0x00, 0x00, 0xAA};

TEST(ScreenImage, PaletteHasBrownAndTheBrightColours) {
  EXPECT_EQ(kVgaPalette[6], (Rgb{0xAA, 0x55, 0x00}));
  EXPECT_EQ(kVgaPalette[7], (Rgb{0xAA, 0xAA, 0xAA}));
  EXPECT_EQ(kVgaPalette[8], (Rgb{0x55, 0x55, 0x55}));
  EXPECT_EQ(kVgaPalette[14], kYellow);
}

TEST(ScreenImage, CellDotsInForegroundAndBackgroundWithTheNinthColumnRule) {
  TextScreen screen;
  screen.put(3, 2, 'A', makeAttr(14, 1));
  screen.put(4, 2, 196, makeAttr(14, 1));  // a horizontal line: joins the next cell
  Cursor cursor;
  cursor.visible = false;
  const auto image = renderScreen(screen, cursor);
  ASSERT_EQ(image.size(), static_cast<size_t>(720 * 400 * 4));
  const int x0 = 2 * 9, y0 = 16;
  int set = 0;
  for (int dy = 0; dy < 16; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      const bool on = glyphDot('A', dx, dy);
      set += on;
      EXPECT_EQ(dotAt(image, x0 + dx, y0 + dy), on ? kYellow : kBlue) << dx << "," << dy;
    }
    EXPECT_EQ(dotAt(image, x0 + 8, y0 + dy), kBlue);  // letters: the ninth column is background
    const int lx = 3 * 9;
    EXPECT_EQ(dotAt(image, lx + 8, y0 + dy), dotAt(image, lx + 7, y0 + dy));
  }
  EXPECT_GT(set, 10);
  EXPECT_EQ(dotAt(image, 0, 0), (Rgb{0, 0, 0}));  // the rest: blanks, light grey on black
}

TEST(ScreenImage, BlinkingTextAndTheCursorFollowTheirPhases) {
  TextScreen screen;
  screen.put(1, 1, 'B', static_cast<uint8_t>(0x80 | makeAttr(14, 1)));
  Cursor cursor;
  cursor.col = 2;
  cursor.row = 1;
  cursor.shape = CursorShape::Underline;
  const auto shown = renderScreen(screen, cursor, {true, true});
  const auto hidden = renderScreen(screen, cursor, {false, false});
  bool anyYellow = false;
  for (int dy = 0; dy < 16; ++dy) {
    for (int dx = 0; dx < 9; ++dx) {
      anyYellow |= dotAt(shown, dx, dy) == kYellow;
      EXPECT_EQ(dotAt(hidden, dx, dy), kBlue);  // blink off: only the background
    }
  }
  EXPECT_TRUE(anyYellow);
  // The underline cursor: the lower two dot rows of its cell in the foreground (light grey).
  const Rgb grey = kVgaPalette[7];
  for (int dx = 0; dx < 9; ++dx) {
    EXPECT_EQ(dotAt(shown, 9 + dx, 14), grey);
    EXPECT_EQ(dotAt(shown, 9 + dx, 15), grey);
    EXPECT_EQ(dotAt(shown, 9 + dx, 13), (Rgb{0, 0, 0}));
    EXPECT_EQ(dotAt(hidden, 9 + dx, 15), (Rgb{0, 0, 0}));
  }
  cursor.shape = CursorShape::Block;
  EXPECT_EQ(dotAt(renderScreen(screen, cursor), 9, 0), grey);
}

TEST(ScreenImage, SameScreenSameBytes) {
  TextScreen screen;
  for (int i = 0; i < kScreenCells; ++i)
    screen.putAt(i, static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13));
  Cursor cursor;
  EXPECT_EQ(renderScreen(screen, cursor), renderScreen(screen, cursor));
}

}  // namespace
}  // namespace lp
