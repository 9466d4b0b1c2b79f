// The framed title screen every quiz player screen starts from.
#pragma once

#include <string_view>

namespace lp {

struct Platform;

inline constexpr int kShadedPattern = 2;

// A double frame in white on blue over rows 1 to 23 (SHORTFORM) or 1 to 24,
// TITLE in its top border, the inside cleared in yellow on blue and, with
// the shaded pattern, filled with shading blocks. Text output is left yellow on blue.
void showTitleScreen(Platform& p, std::string_view title, bool shortForm, int pattern);

// Writes TITLE into the top border of a frame from column COL1 to COL2 on ROW.
void writeFrameTitle(Platform& p, std::string_view title, int col1, int col2, int row,
                     unsigned char attr);

}  // namespace lp
