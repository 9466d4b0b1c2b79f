// Big and medium letters drawn dot by dot.
#include "features/drawing/big_letters.h"

#include "features/drawing/letter_shapes.h"
#include "platform/screen/display.h"

namespace lp {

namespace {

// Draws enlarged letters by turning the dots of 8x8 patterns into block characters. A shared
// helper walks the text and hands each letter's left column and pattern to the caller's lambda, so
// the two drawing functions differ only in how dots become screen cells.
constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kUpperHalf = 223;
constexpr uint8_t kLowerHalf = 220;

bool dotSet(const LetterShape& shape, int row, int col) {
  // Column 0 tests 0x80, the leftmost dot, and column 7 tests 0x01.
  return (shape[static_cast<size_t>(row)] & (0x80 >> col)) != 0;
}

// Calls PLOT(letter column, shape) for each drawable character of TEXT.
template <typename Plot>
void forEachLetter(std::string_view text, Plot plot) {
  const size_t count = std::min(text.size(), kBigLetterChars);
  for (size_t k = 0; k < count; ++k) {
    const auto code = static_cast<uint8_t>(text[k]);
    // The skipped character still uses up its k, so the letters after it keep their columns.
    if (code >= kLetterShapes) continue;
    // Eight dots and a gap make nine columns: k = 2 starts at column 19.
    plot(static_cast<int>(9 * k + 1), kLetterShapeData[code]);
  }
}

}  // namespace

void drawBigText(Display& d, std::string_view text, int band, uint8_t attr) {
  TextScreen& s = d.out();
  // Bands count from 1: band 2 starts at row 9.
  const int top = 8 * band - 7;
  forEachLetter(text, [&](int left, const LetterShape& shape) {
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c)
        s.put(left + c, top + r, dotSet(shape, r, c) ? kFullBlock : ' ', attr);
    }
  });
}

void drawMediumText(Display& d, std::string_view text, int band, uint8_t attr) {
  TextScreen& s = d.out();
  const int top = 4 * band - 3;
  forEachLetter(text, [&](int left, const LetterShape& shape) {
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 8; ++c) {
        // Text row 1 folds dot rows 2 and 3; a dot set only in row 3 gives a lower half block.
        const bool upper = dotSet(shape, 2 * r, c);
        const bool lower = dotSet(shape, 2 * r + 1, c);
        const uint8_t ch = upper && lower ? kFullBlock
                           : upper        ? kUpperHalf
                           : lower        ? kLowerHalf
                                          : ' ';
        s.put(left + c, top + r, ch, attr);
      }
    }
  });
}

}  // namespace lp
