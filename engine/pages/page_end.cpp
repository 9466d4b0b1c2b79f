// "#W": the wait at the end of a page, with the bottom bar or the side tool
// bar, and what each of its items does.
#include "engine/pages/page_end.h"

#include <algorithm>
#include <string>

#include "common/timed_wait.h"
#include "engine/chapter_reader.h"
#include "engine/command_handlers.h"
#include "engine/engine_context.h"
#include "engine/hypertext/hypertext.h"
#include "engine/jumps/markers.h"
#include "engine/lesson_settings.h"
#include "engine/pages/nav_items.h"
#include "engine/pages/tool_bar.h"
#include "engine/state/engine_state.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/saved_area.h"

namespace lp {

namespace {

void hideHardwareCursor(Display& d) {
  d.cursor.visible = false;
}

const std::string& toolLabel(const LessonSettings& set, int item) {
  switch (item) {
    case kNavQuit:
      return set.toolQuit;
    case kNavUtilities:
      return set.toolUtils;
    case kNavHelp:
      return set.toolHelp;
    case kNavBack:
      return set.toolBack;
    default:
      return set.toolNext;
  }
}

void drawItem(EngineContext& ctx, const NavBar& bar, int n, bool highlighted) {
  const LessonSettings& set = ctx.settings;
  Display& d = ctx.p.display;
  const NavItem& it = bar.item(n);
  if (n > kFixedNavItems) {
    const uint8_t attr = highlighted ? makeAttr(set.buttonSelFg, set.buttonSelBg)
                                     : makeAttr(set.buttonFg, set.buttonBg);
    fastWrite(d, " " + it.text + " ", it.col, it.row, attr);
    return;
  }
  if (bar.style == BarStyle::SideToolBar) {
    if (!it.enabled) return;
    if (highlighted) {
      d.out().put(it.col, it.row, set.toolMarkChar, makeAttr(set.toolMarkFg, set.toolMarkBg));
    } else {
      d.out().put(it.col, it.row, 218, makeAttr(set.toolLightFg, set.toolFaceBg));
    }
    return;
  }
  if (!it.enabled) {
    fastWrite(d, it.text, it.col, it.row, makeAttr(set.navRowBg, set.navRowBg));
    return;
  }
  const uint8_t bg = highlighted ? set.navSelBg : set.navBg;
  fastWrite(d, it.text, it.col, it.row, makeAttr(highlighted ? set.navSelFg : set.navFg, bg));
  if (it.hotPos >= 0) {
    d.out().put(it.col + it.hotPos, it.row, static_cast<uint8_t>(it.hotLetter),
                makeAttr(highlighted ? set.navSelHotFg : set.navHotFg, bg));
  }
}

void moveHighlight(EngineContext& ctx, NavBar& bar, int to) {
  if (to == bar.highlighted) return;
  drawItem(ctx, bar, bar.highlighted, false);
  bar.highlighted = to;
  drawItem(ctx, bar, bar.highlighted, true);
}

// Draws the bar and waits until the learner chooses an item; returns it.
int pickNavItem(EngineContext& ctx, NavBar& bar) {
  Platform& p = ctx.p;
  if (bar.style == BarStyle::Bottom) {
    const uint8_t rowAttr = makeAttr(ctx.settings.navRowBg, ctx.settings.navRowBg);
    clearArea(p.display, 1, kBottomBarRow, kScreenCols, kBottomBarRow, rowAttr);
    for (int n = 1; n <= bar.count(); ++n) drawItem(ctx, bar, n, false);
  }
  drawItem(ctx, bar, bar.highlighted, true);
  flushKeyboard(p);
  if (p.input.mouse.present) {
    const NavItem& it = bar.item(bar.highlighted);
    placeMouse(p, it.col, it.row);
    takeReleaseCount(p, MouseButton::Left);
    takeReleaseCount(p, MouseButton::Right);
  }
  for (;;) {
    const int key = readKey(p);
    switch (key) {
      case keys::kLeftButton: {
        // The item is the one under the pointer where the button is let go.
        awaitClickRelease(p);
        waitButtonsReleased(p);
        const MouseButtons at = mouseButtons(p);
        const int hit = itemAt(bar, at.col, at.row);
        if (hit == 0) break;
        if (hit == bar.highlighted) return hit;
        moveHighlight(ctx, bar, hit);
        break;
      }
      case keys::kSpace:
      case keys::kRight:
      case keys::kDown:
        moveHighlight(ctx, bar, stepHighlight(bar, bar.highlighted, +1));
        break;
      case keys::kLeft:
      case keys::kUp:
        moveHighlight(ctx, bar, stepHighlight(bar, bar.highlighted, -1));
        break;
      case keys::kEnter:
        return bar.highlighted;
      default:
        if (key < 128) {
          const int hot = itemWithHotLetter(bar, key);
          if (hot != 0) {
            moveHighlight(ctx, bar, hot);
            return hot;
          }
        }
        break;
    }
  }
}

void runUtilities(EngineContext& ctx, const NavBar& bar) {
  EngineState& s = ctx.state;
  Display& d = ctx.p.display;
  const bool side = bar.style == BarStyle::SideToolBar;
  const std::string& label = ctx.settings.toolUtils;
  const int row = bar.item(kNavUtilities).row;
  if (bar.dosOption) {
    const bool saved = saveArea(d, 1, 1, kScreenCols, kScreenRows);
    s.currentLine = s.dosCommand;
    if (side) showButtonPressed(ctx, row, label);
    runDosShellCommand(ctx);
    hideHardwareCursor(d);
    if (saved) restoreArea(d);
    return;
  }
  if (!s.extendedCommands || ctx.settings.utilityCount <= 0) return;
  if (side) showButtonPressed(ctx, row, label);
  showUtilitiesMenu(ctx);
  if (side) drawToolButton(ctx, row, label, ToolButtonLook::Raised);
}

// What the chosen item does; true when it ends the wait.
bool runNavItem(EngineContext& ctx, const NavBar& bar, int chosen) {
  EngineState& s = ctx.state;
  const bool side = bar.style == BarStyle::SideToolBar;
  const int row = bar.item(std::min(chosen, kFixedNavItems)).row;
  switch (chosen) {
    case kNavQuit:
      if (side) showButtonPressedAndReleased(ctx, row, toolLabel(ctx.settings, chosen));
      quitChapter(ctx);
      return true;
    case kNavUtilities:
      runUtilities(ctx, bar);
      return false;
    case kNavHelp:
      if (side) showButtonPressed(ctx, row, ctx.settings.toolHelp);
      showHelpFile(ctx, s.helpFileName);
      if (side) drawToolButton(ctx, row, ctx.settings.toolHelp, ToolButtonLook::Raised);
      return false;
    case kNavBack:
      if (side) showButtonPressedAndReleased(ctx, row, toolLabel(ctx.settings, chosen));
      if (s.backMarkerSet) return jumpToBackMarker(ctx);
      rewindToPreviousPage(ctx);
      return true;
    case kNavNext:
      if (side) showButtonPressedAndReleased(ctx, row, toolLabel(ctx.settings, chosen));
      return true;
    default: {
      const std::string word = bar.item(chosen).text;
      s.currentLine = word;
      lookUpHypertext(ctx, s.hypertextFileName, word);
      return false;
    }
  }
}

}  // namespace

void traceWaitForPage(EngineContext& ctx) {
  // The page as "--start CHAPTER:PAGE" counts it: the "%" lines passed, and one.
  if (ctx.p.trace.pageWaits())
    ctx.p.trace.line("page-wait " + ctx.state.chapterFileName + " " +
                     std::to_string(ctx.state.pageCount + 1));
}

void waitAtPageEnd(EngineContext& ctx) {
  EngineState& s = ctx.state;
  Platform& p = ctx.p;
  traceWaitForPage(ctx);
  const BarStyle style = chooseBarStyle(s, s.currentLine);
  // The side tool bar offers what the last "#ET" drew, whatever this line says.
  if (style == BarStyle::SideToolBar) s.currentLine = s.toolBarKeys;
  NavBar bar = buildNavBar(s, ctx.settings, s.currentLine, style);
  for (;;) {
    const int chosen = pickNavItem(ctx, bar);
    flushKeyboard(p);
    takeReleaseCount(p, MouseButton::Left);
    takeReleaseCount(p, MouseButton::Right);
    if (runNavItem(ctx, bar, chosen)) break;
  }
  s.hyperButtonCount = 0;
}

}  // namespace lp
