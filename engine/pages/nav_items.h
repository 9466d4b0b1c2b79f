// The items a page-end wait offers: Quit, Utilities, Help, Back and Next,
// then the page's hypertext buttons; their hot letters, how the highlight
// moves over them and which one the mouse pointer is on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interpreter/command_table.h"

namespace lp {

struct EngineState;
struct LessonSettings;

enum class BarStyle { Bottom, SideToolBar };

// Item numbers, counted from 1 in this fixed order.
inline constexpr int kNavQuit = 1;
inline constexpr int kNavUtilities = 2;
inline constexpr int kNavHelp = 3;
inline constexpr int kNavBack = 4;
inline constexpr int kNavNext = 5;
inline constexpr int kFixedNavItems = 5;

inline constexpr int kBottomBarRow = 25;
inline constexpr int kBottomItemCols = 12;
// Hot letters are looked for this far into an item's text.
inline constexpr size_t kBottomHotReach = 12;
inline constexpr size_t kSideHotReach = 4;
// A side tool bar button: columns 73 to 78 of three rows.
inline constexpr int kToolButtonCol = 73;
inline constexpr int kToolButtonCols = 6;
inline constexpr int kToolButtonRows = 3;

struct NavItem {
  int16_t col = 0;
  int16_t row = 0;
  std::string text;  // up to 30 characters
  bool enabled = false;
  char hotLetter = 0;  // 0: none (and always for a hypertext button)
  int hotPos = -1;     // the hot letter's index in text
};

struct NavBar {
  BarStyle style = BarStyle::Bottom;
  std::vector<NavItem> items;  // item n is items[n - 1]
  int highlighted = kNavNext;
  bool dosOption = false;

  int count() const { return static_cast<int>(items.size()); }
  NavItem& item(int n) { return items[static_cast<size_t>(n - 1)]; }
  const NavItem& item(int n) const { return items[static_cast<size_t>(n - 1)]; }
};

// What an option letter of a "#W" line asks of the bar: the builder below
// and lnkit check read the same rows, and a letter without a row is ignored.
enum class BarOption { Next, Quit, Help, Back, DosShell, Utilities, SideToolBar };
inline constexpr ArgumentLetter<BarOption> kBarOptions[] = {
    {'N', BarOption::Next},        {'Q', BarOption::Quit},     {'H', BarOption::Help},
    {'P', BarOption::Back},        {'D', BarOption::DosShell}, {'U', BarOption::Utilities},
    {'T', BarOption::SideToolBar},
};

// The side tool bar when the options ask for it ("T") and the extended or
// reduced commands allow it; always with the reduced commands.
BarStyle chooseBarStyle(const EngineState& s, std::string_view options);

// The items for OPTIONS (the "#W" line's letters, or toolBarKeys for the side
// tool bar) and the recorded hypertext buttons, with the highlight on Next
// when it is offered and on Quit otherwise.
NavBar buildNavBar(const EngineState& s, const LessonSettings& settings, std::string_view options,
                   BarStyle style);

// The first capital A to Z within the first REACH characters of TEXT, or -1.
int hotLetterPos(std::string_view text, size_t reach);

// The next enabled item after FROM in direction STEP (+1 or -1), wrapping
// around; FROM itself when no other is enabled.
int stepHighlight(const NavBar& bar, int from, int step);
// The enabled item under the cell (the last one in item order), or 0.
int itemAt(const NavBar& bar, int col, int row);
// The enabled fixed item whose hot letter is LETTER (any case), or 0.
int itemWithHotLetter(const NavBar& bar, int letter);

// LABEL padded with blanks (or cut) to WIDTH columns, centred.
std::string centredLabel(std::string_view label, int width);

}  // namespace lp
