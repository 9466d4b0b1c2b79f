// The chapter menu loop and the pick list a loaded menu becomes.
#include "features/chapter_menu/chapter_menu.h"

#include <algorithm>
#include <string>

#include "common/file_checks.h"
#include "engine/engine_context.h"
#include "engine/interpreter/interpreter.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_line.h"
#include "engine/text/title.h"
#include "media/media_command.h"
#include "platform/platform.h"
#include "platform/toolkit/box.h"

namespace lp {

namespace {

// Turns the loaded menu record into a pick list and runs the chapters picked from it. Each pass of
// the loop repaints the screen from the record, waits for a pick, puts the chapter's file name
// into the engine state and runs it. The exit item is appended last, so its number equals the
// list's size, and that number ends the loop. The last pick is carried into the next pass, so the
// menu reopens on the chapter just run.
constexpr int kMenuMarginCols = 3;
constexpr int kDoubleFrame = 2;
constexpr int kMaxLinesUnadvanced = 5;  // chapters one a line before two a line

// The title bar as "#T" draws it, in the menu's title colours.
void drawMenuTitle(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const ChapterMenu& m = ctx.menu;
  drawBox(ctx.p.display, 1, 1, kScreenCols, 3, makeAttr(15, 0), kDoubleFrame);
  storeCut(s.titleText, m.menuTitle, kTitleChars);
  writeTitleText(ctx.p.display, s.titleText, makeAttr(m.menuTitleFg, m.menuTitleBg));
  // The title box takes rows 1 to 3, so text goes on from row 4.
  s.cursorCol = 1;
  s.cursorRow = 4;
  placeHardwareCursor(ctx);
}

}  // namespace

PickListOptions chapterMenuPickList(const ChapterMenu& menu, bool advancedCommands,
                                    int highlighted) {
  PickListOptions o;
  // The bounds keep the loop inside the fixed array and give the list one entry even for a count
  // of 0.
  const size_t n = std::clamp<size_t>(menu.entryCount, 1, kMaxMenuEntries);
  for (size_t k = 0; k < n; ++k) o.items.push_back(menu.entries[k].itemText);
  o.items.push_back(menu.exitItem);
  const int itemCount = static_cast<int>(o.items.size());
  if (advancedCommands) {
    // A setting of 0 items a line becomes 1.
    o.itemsPerLine = std::max<int>(1, menu.itemsPerLine);
  } else {
    // The exit item is not counted here: five chapters and the exit item make six single lines,
    // while six chapters go two a line.
    o.itemsPerLine = static_cast<int>(n) <= kMaxLinesUnadvanced ? 1 : 2;
  }
  o.prefix = pickPrefixFor(menu.prefixStyle, itemCount);
  o.col = menu.menuLeft;
  o.row = menu.menuTop;
  o.highlighted = std::clamp(highlighted, 1, itemCount);
  o.heading1 = menu.heading1;
  o.heading2 = menu.heading2;
  // Styles 6 to 9 are 1 to 4 with a shadow, which falls to the left.
  o.frameStyle = menu.boxStyle;
  o.shadowLeft = true;
  o.marginCols = kMenuMarginCols;
  o.itemAttr = makeAttr(menu.itemFg, menu.itemBg);
  o.barAttr = makeAttr(menu.barFg, menu.barBg);
  o.frameAttr = makeAttr(menu.frameFg, menu.itemBg);
  o.headingAttr = makeAttr(menu.barFg, menu.itemBg);
  o.prefixAttr = makeAttr(menu.frameFg, menu.itemBg);
  o.escape = PickEscape::ToLastItem;
  return o;
}

void showChapterMenu(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const ChapterMenu& m = ctx.menu;
  int highlighted = 1;
  for (;;) {
    // Flags left by the chapter before must not reach the next one; "#M" itself sets stopChapter
    // to end the chapter that loads the menu.
    s.endOfChapter = false;
    s.stopChapter = false;
    ctx.p.display.out().fill(m.backgroundChar, makeAttr(m.backgroundFg, m.backgroundBg));
    if (!m.menuTitle.empty()) drawMenuTitle(ctx);
    const PickListOptions list = chapterMenuPickList(m, s.advancedCommands, highlighted);
    const int exitItem = static_cast<int>(list.items.size());
    // A list left without a pick counts as the exit item.
    highlighted = runPickList(ctx.p, list).value_or(exitItem);
    if (highlighted == exitItem) break;
    // Picks count from 1 and entries from 0, so pick 3 is entries[2]. The exit item has already
    // left the loop, as it has no entry.
    std::string name = m.entries[static_cast<size_t>(highlighted - 1)].chapterName;
    if (s.filesBesideConfig && !ctx.args.empty()) name = configDirPrefix(ctx.args[0]) + name;
    storeCut(s.chapterFileName, name, kFileNameChars);
    runChapter(ctx);
  }
  s.stopChapter = false;
  if (s.extendedCommands && s.menuCommandPending) {
    MediaContext media{ctx.p, ctx.voice};
    runMediaString(media, s.menuCommand);
    s.stopChapter = true;
  }
}

}  // namespace lp
