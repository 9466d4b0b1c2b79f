// The title box on rows 1 to 3.
#pragma once

#include <cstdint>
#include <string_view>

namespace lp {

struct EngineContext;
struct Display;

// TEXT centred within the 78 columns inside the title box, on row 2; a longer
// text is cut equally on both sides.
void writeTitleText(Display& d, std::string_view text, uint8_t attr);
// "#T": the box, then the title from the line (or the last one) in its colours.
void drawTitle(EngineContext& ctx);

}  // namespace lp
