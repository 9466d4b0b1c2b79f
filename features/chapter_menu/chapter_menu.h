// The chapter menu: the record a menu file fills, the pick list it becomes,
// and the loop that runs the chapters the learner picks from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/toolkit/pick_list.h"

namespace lp {

struct EngineContext;

inline constexpr size_t kMaxMenuEntries = 20;
inline constexpr size_t kMenuTitleChars = 40;
inline constexpr size_t kMenuHeadingChars = 40;
inline constexpr size_t kMenuItemChars = 28;
inline constexpr size_t kMenuChapterChars = 8;

struct MenuEntry {
  std::string itemText;     // up to kMenuItemChars
  std::string chapterName;  // up to kMenuChapterChars, without extension
};

// One per program run: filled by the first "#M" that loads a menu file.
struct ChapterMenu {
  uint8_t entryCount = 0;  // 1..kMaxMenuEntries once loaded
  std::string menuTitle;   // empty: no title bar
  uint8_t menuTitleFg = 0, menuTitleBg = 0;
  uint8_t backgroundBg = 0, backgroundFg = 0;
  uint8_t backgroundChar = ' ';
  std::string heading1, heading2;  // empty: no line
  uint8_t barFg = 0, barBg = 0;
  uint8_t itemFg = 0, itemBg = 0;
  uint8_t frameFg = 0;
  uint8_t boxStyle = 0;
  uint8_t itemsPerLine = 0;
  uint8_t prefixStyle = 0;
  uint8_t menuLeft = 0, menuTop = 0;  // 0: centred in that direction
  std::string exitItem;
  std::array<MenuEntry, kMaxMenuEntries> entries;
};

// The pick list the menu is shown as: its entries and the exit item, laid out
// by its settings. Without the advanced command set the column count of the
// file is not used: one item a line up to five chapters, two for more.
PickListOptions chapterMenuPickList(const ChapterMenu& menu, bool advancedCommands,
                                    int highlighted);

// The chapter menu loop: shows the menu, runs each chapter picked, and returns
// when the learner picks the exit item; then runs the command stored by "#M".
void showChapterMenu(EngineContext& ctx);

}  // namespace lp
