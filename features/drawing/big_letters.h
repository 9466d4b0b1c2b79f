// Lines of text in big block letters (8 rows a band) and medium half-block
// letters (4 rows a band), from the PC font's 8x8 dot patterns.
#pragma once

#include <cstdint>
#include <string_view>

namespace lp {

struct Display;

inline constexpr size_t kBigLetterChars = 9;

// The first nine characters of TEXT: character k (1..9) on columns 9k - 8 to
// 9k - 1 of rows 8b - 7 to 8b, a full block for every dot, a blank for every
// other; column 9k is left as it is, and so is the area of a code of 128 or more.
void drawBigText(Display& d, std::string_view text, int band, uint8_t attr);
// As drawBigText on rows 4b - 3 to 4b: each text row folds two dot rows into
// a blank, an upper half block, a lower half block or a full block.
void drawMediumText(Display& d, std::string_view text, int band, uint8_t attr);

}  // namespace lp
