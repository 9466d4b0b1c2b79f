// The end of a page: the navigation bar of "#W" (bottom row or side tool
// bar), the side tool bar that "#ET" draws, and the Utilities list.
#pragma once

#include <string_view>

namespace lp {

struct EngineContext;

// "#W": the bar for the option letters in currentLine; waits until Next,
// Back or Quit ends the page (Help, Utilities and the page's hypertext
// buttons keep it waiting). The page's hypertext buttons are forgotten after.
void waitAtPageEnd(EngineContext& ctx);

// The trace line "page-wait CHAPTER PAGE" (with --trace-pages; PAGE as
// --start counts it) where the learner
// is asked to go on from a page, at its bar or at a "#D0" key wait: what
// lnkit pages pictures.
void traceWaitForPage(EngineContext& ctx);

// "#ET": the frame, the tool panel and the buttons for the option letters in
// currentLine; stores in toolBarKeys the letters a later "#W,T" offers.
void drawToolBar(EngineContext& ctx);

// The Utilities pick list; the chosen entry's command runs as a media string.
void showUtilitiesMenu(EngineContext& ctx);

// A side tool bar button at rows ROW to ROW + 2, columns 73 to 78, raised or
// pressed, with LABEL (at most 4 characters) on its middle row.
enum class ToolButtonLook { Raised, Pressed };
void drawToolButton(EngineContext& ctx, int row, std::string_view label, ToolButtonLook look);

}  // namespace lp
