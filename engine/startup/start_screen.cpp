// The start screen behind the configuration prompt.
#include "engine/startup/startup.h"
#include "engine/text/title.h"
#include "platform/screen/display.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

constexpr uint8_t kShadeBlock = 178;
constexpr int kDoubleFrame = 2;

}  // namespace

void showStartScreen(Display& d, std::string_view title, int fg, int bg) {
  // The shading goes first because it covers the whole screen; frame and title are drawn over it.
  d.out().fill(kShadeBlock, makeAttr(7, 1));
  drawBox(d, 1, 1, kScreenCols, 3, makeAttr(15, 0), kDoubleFrame);
  // Only the title uses the caller's colours.
  writeTitleText(d, title, makeAttr(fg, bg));
}

}  // namespace lp
