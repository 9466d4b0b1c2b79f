// The 8x8 dot patterns of characters 0-127 of the PC text-mode font, the
// shapes of the big and medium letters: eight bytes a character, the top row
// first, the most significant bit the leftmost dot.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lp {

inline constexpr size_t kLetterShapes = 128;
using LetterShape = std::array<uint8_t, 8>;

extern const std::array<LetterShape, kLetterShapes> kLetterShapeData;

}  // namespace lp
