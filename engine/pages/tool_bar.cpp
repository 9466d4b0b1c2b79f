// "#ET": the side tool bar, a panel of 3D buttons in columns 71 to 80, and
// the looks of its buttons.
#include "engine/pages/tool_bar.h"

#include <string>
#include <utility>

#include "engine/engine_context.h"
#include "engine/lesson_settings.h"
#include "engine/pages/nav_items.h"
#include "engine/pages/page_end.h"
#include "engine/state/engine_state.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/sound/speaker.h"
#include "platform/toolkit/box.h"

namespace lp {

namespace {

constexpr int kClickFreqHz = 800;
constexpr int kClickMs = 2;
constexpr int kReleasePauseMs = 150;

constexpr uint8_t kTopLeft = 218, kTopRight = 191, kBottomLeft = 192, kBottomRight = 217;
constexpr uint8_t kHorizontal = 196, kVertical = 179;
// Where the text frame's top and bottom lines run into the panel's double
// left edge: a single line meeting a double one.
constexpr uint8_t kJoinTop = 210, kJoinBottom = 208;

bool has(std::string_view text, char letter) {
  return text.find(letter) != std::string_view::npos;
}

// A single-line frame that leaves what is inside it alone.
void drawFrameOnly(TextScreen& s, int col1, int row1, int col2, int row2, uint8_t attr) {
  for (int c = col1 + 1; c < col2; ++c) {
    s.put(c, row1, kHorizontal, attr);
    s.put(c, row2, kHorizontal, attr);
  }
  for (int r = row1 + 1; r < row2; ++r) {
    s.put(col1, r, kVertical, attr);
    s.put(col2, r, kVertical, attr);
  }
  s.put(col1, row1, kTopLeft, attr);
  s.put(col2, row1, kTopRight, attr);
  s.put(col1, row2, kBottomLeft, attr);
  s.put(col2, row2, kBottomRight, attr);
}

void drawLabel(EngineContext& ctx, int row, std::string_view label, bool withHotLetter) {
  const LessonSettings& set = ctx.settings;
  TextScreen& s = ctx.p.display.out();
  const uint8_t labelAttr = makeAttr(set.toolLabelFg, set.toolFaceBg);
  const uint8_t hotAttr = makeAttr(set.toolHotFg, set.toolFaceBg);
  const std::string_view text = label.substr(0, kToolLabelChars);
  const int hot = withHotLetter ? hotLetterPos(text, kSideHotReach) : -1;
  for (int i = 0; i < static_cast<int>(kToolLabelChars); ++i) {
    const bool inLabel = i < static_cast<int>(text.size());
    const auto c = inLabel ? static_cast<uint8_t>(text[static_cast<size_t>(i)]) : uint8_t{' '};
    s.put(kToolButtonCol + 1 + i, row + 1, c, i == hot ? hotAttr : labelAttr);
  }
}

void drawButtonFrame(EngineContext& ctx, int row, ToolButtonLook look) {
  const LessonSettings& set = ctx.settings;
  TextScreen& s = ctx.p.display.out();
  uint8_t light = makeAttr(set.toolLightFg, set.toolFaceBg);
  uint8_t shadow = makeAttr(set.toolShadowFg, set.toolFaceBg);
  if (look == ToolButtonLook::Pressed) std::swap(light, shadow);
  const int left = kToolButtonCol;
  const int right = kToolButtonCol + kToolButtonCols - 1;
  s.put(left, row, kTopLeft, light);
  for (int c = left + 1; c < right; ++c) {
    s.put(c, row, kHorizontal, light);
    s.put(c, row + 2, kHorizontal, shadow);
  }
  s.put(right, row, kTopRight, shadow);
  s.put(left, row + 1, kVertical, light);
  s.put(right, row + 1, kVertical, shadow);
  s.put(left, row + 2, kBottomLeft, light);
  s.put(right, row + 2, kBottomRight, shadow);
}

}  // namespace

void drawToolButton(EngineContext& ctx, int row, std::string_view label, ToolButtonLook look) {
  drawButtonFrame(ctx, row, look);
  drawLabel(ctx, row, label, look == ToolButtonLook::Raised);
}

void showButtonPressed(EngineContext& ctx, int row, std::string_view label) {
  Platform& p = ctx.p;
  if (ctx.settings.toolClick) {
    toneOn(p, kClickFreqHz);
    delayMs(p, kClickMs);
    toneOff(p);
  }
  drawToolButton(ctx, row, label, ToolButtonLook::Pressed);
}

void showButtonPressedAndReleased(EngineContext& ctx, int row, std::string_view label) {
  showButtonPressed(ctx, row, label);
  delayMs(ctx.p, kReleasePauseMs);
  drawToolButton(ctx, row, label, ToolButtonLook::Raised);
  delayMs(ctx.p, kReleasePauseMs);
}

void drawToolBar(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const LessonSettings& set = ctx.settings;
  Display& d = ctx.p.display;
  const std::string options = s.currentLine;
  s.currentLine.clear();

  const uint8_t panel = makeAttr(set.toolPanelFg, set.toolPanelBg);
  drawFrameOnly(d.out(), 1, 1, 71, kScreenRows, panel);
  drawBox(d, 71, 1, kScreenCols, kScreenRows, panel, 2);
  // The two frames share column 71: without joins the text frame's lines
  // would stop short against the panel's corners.
  d.out().put(71, 1, kJoinTop, panel);
  d.out().put(71, kScreenRows, kJoinBottom, panel);

  const bool next = !has(options, 'Q');
  const bool quit = !has(options, 'N');
  const bool help = has(options, 'H');
  const bool back = has(options, 'P');
  const bool utilsByList = has(options, 'U') && s.extendedCommands && set.utilityCount > 0;
  const bool utilsByDos = has(options, 'D') && !utilsByList;

  if (next) drawToolButton(ctx, 20, set.toolNext, ToolButtonLook::Raised);
  if (quit) drawToolButton(ctx, 4, set.toolQuit, ToolButtonLook::Raised);
  if (help) drawToolButton(ctx, 12, set.toolHelp, ToolButtonLook::Raised);
  if (back) drawToolButton(ctx, 16, set.toolBack, ToolButtonLook::Raised);
  if (utilsByList || utilsByDos) drawToolButton(ctx, 8, set.toolUtils, ToolButtonLook::Raised);

  std::string keys;
  if (next && !quit) keys += 'N';
  if (quit && !next) keys += 'Q';
  if (help) keys += 'H';
  if (back) keys += 'P';
  if (utilsByList) keys += 'U';
  if (utilsByDos) keys += 'D';
  storeCut(s.toolBarKeys, keys, kToolBarKeysChars);
}

}  // namespace lp
