// The 8x16 glyphs of the VGA text screen's characters, in code page 437 order.
#pragma once

#include <array>
#include <cstdint>

namespace lp {

// Sixteen dot rows, top first; the leftmost dot in the high bit.
using VgaGlyph = std::array<uint8_t, 16>;

extern const std::array<VgaGlyph, 256> kVgaFont;

}  // namespace lp
