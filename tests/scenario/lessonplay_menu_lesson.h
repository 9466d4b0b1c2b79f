// A lesson with a chapter menu for whole-program tests: MAIN.MNU of numbered
// chapters CH1, CH2, ... that each show one line and wait for a key.
#pragma once

#include <string>
#include <utility>

#include "features/chapter_menu/chapter_menu.h"
#include "tests/scenario/lessonplay_lesson.h"
#include "tools/lnkit/menu_format.h"

namespace lp::test {

// Items black on grey, the bar white on red, frame and prefixes blue.
inline constexpr uint8_t kMenuItemAttr = 0x70;
inline constexpr uint8_t kMenuBarAttr = 0x4F;

inline ChapterMenu numberedMenu(int entries) {
  ChapterMenu m;
  m.entryCount = static_cast<uint8_t>(entries);
  m.menuTitle = "Our course";
  m.menuTitleFg = 14;
  m.menuTitleBg = 2;
  m.backgroundFg = 7;
  m.backgroundBg = 1;
  m.backgroundChar = 176;
  m.barFg = 15;
  m.barBg = 4;
  m.itemFg = 0;
  m.itemBg = 7;
  m.frameFg = 1;
  m.boxStyle = 1;
  m.itemsPerLine = 1;
  m.exitItem = "Leave";
  for (int k = 1; k <= entries && k <= static_cast<int>(kMaxMenuEntries); ++k) {
    m.entries[static_cast<size_t>(k - 1)] = {"Item " + std::to_string(k), "CH" + std::to_string(k)};
  }
  return m;
}

// START loads the menu with START's lines; each chapter CHk shows "In chapter k".
inline void writeMenuLesson(const Lesson& lesson, const ChapterMenu& menu,
                            std::optional<uint8_t> formatByte = 5,
                            const std::string& start = "#MMAIN") {
  lesson.config(formatByte);
  lesson.chapter("START.chp", start);
  lesson.dir.write("MAIN.MNU", buildMenuFile(menu));
  for (int k = 1; k <= menu.entryCount; ++k)
    lesson.chapter("CH" + std::to_string(k) + ".chp", "In chapter " + std::to_string(k) + "\n#D0");
}

// Column and row of the first place TEXT stands on the screen; 0, 0 when it does not.
inline std::pair<int, int> findText(const Snapshot& s, const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    const size_t at = s.row(row).find(text);
    if (at != std::string::npos) return {static_cast<int>(at) + 1, row};
  }
  return {0, 0};
}

}  // namespace lp::test
