// The side tool bar's buttons as the navigation bar shows them when they are
// chosen: pressed, and pressed then raised again.
#pragma once

#include <string_view>

namespace lp {

struct EngineContext;

// The click (when the settings ask for one), then the pressed frame with the
// label in one colour.
void showButtonPressed(EngineContext& ctx, int row, std::string_view label);
// Pressed, a pause, raised again, another pause.
void showButtonPressedAndReleased(EngineContext& ctx, int row, std::string_view label);

}  // namespace lp
