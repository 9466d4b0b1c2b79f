// The programs' desktop icon, drawn by the screen renderer: a corner of a
// text screen (a double-lined box with a prompt, shades and a cursor block)
// as the window shows it, made square and written as one PNG per size into
// the icon theme's folders (OUT/SIZExSIZE/apps/lessonplay.png).
// Usage: make_icon OUT SIZE...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/png_file.h"
#include "platform/render/screen_image.h"

namespace {

constexpr int kCols = 7;
constexpr int kRows = 4;
// 7 cells of 9 dots and 4 of 16 give 63 x 64 dots; one background column
// makes the square.
constexpr int kSide = kRows * lp::kCellHeightDots;

lp::RgbaImage iconPicture() {
  lp::TextScreen screen;
  const uint8_t frame = lp::makeAttr(14, 1);
  const uint8_t text = lp::makeAttr(15, 1);
  const char* lines[kRows] = {"\xC9\xCD\xCD\xCD\xCD\xCD\xBB", "\xBA>A_  \xBA",
                              "\xBA\xB0\xB1\xB2\xDB \xBA", "\xC8\xCD\xCD\xCD\xCD\xCD\xBC"};
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const auto c = static_cast<uint8_t>(lines[row - 1][col - 1]);
      const bool inside = row > 1 && row < kRows && col > 1 && col < kCols;
      screen.put(col, row, c, inside ? text : frame);
    }
  lp::Cursor cursor;
  cursor.visible = false;
  const std::vector<uint8_t> image = lp::renderScreen(screen, cursor);
  lp::RgbaImage square{kSide, kSide, std::vector<uint8_t>(size_t{kSide} * kSide * 4)};
  const lp::Rgb blue = lp::kVgaPalette[1];
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t* out = &square.rgba[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4];
      if (x < kCols * lp::kCellWidthDots) {
        const uint8_t* in =
            &image[(static_cast<size_t>(y) * lp::kImageWidth + static_cast<size_t>(x)) * 4];
        std::copy(in, in + 4, out);
      } else {
        out[0] = blue.r;
        out[1] = blue.g;
        out[2] = blue.b;
        out[3] = 0xFF;
      }
    }
  return square;
}

// Larger sizes repeat each dot; smaller ones average the dots each pixel
// covers, so that the box stays visible at 16 pixels.
lp::RgbaImage scaled(const lp::RgbaImage& in, int size) {
  lp::RgbaImage out{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int x0 = x * in.width / size, x1 = std::max(x0 + 1, (x + 1) * in.width / size);
      const int y0 = y * in.height / size, y1 = std::max(y0 + 1, (y + 1) * in.height / size);
      for (int k = 0; k < 4; ++k) {
        int sum = 0;
        for (int sy = y0; sy < y1; ++sy)
          for (int sx = x0; sx < x1; ++sx)
            sum += in.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(in.width) +
                            static_cast<size_t>(sx)) *
                               4 +
                           static_cast<size_t>(k)];
        const int count = (x1 - x0) * (y1 - y0);
        out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 +
                 static_cast<size_t>(k)] = static_cast<uint8_t>((sum + count / 2) / count);
      }
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icon OUT SIZE...\n");
    return 2;
  }
  const lp::RgbaImage picture = iconPicture();
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0) {
      std::fprintf(stderr, "make_icon: not a size: %s\n", argv[i]);
      return 2;
    }
    const std::string side = std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
    std::filesystem::create_directories(dir);
    if (!lp::writePng((dir / "lessonplay.png").string(), scaled(picture, size))) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", (dir / "lessonplay.png").c_str());
      return 1;
    }
  }
  return 0;
}
