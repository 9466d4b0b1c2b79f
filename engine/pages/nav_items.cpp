// The navigation items of a page-end wait: built from the option letters,
// stepped through by the highlight, hit by the mouse.
#include "engine/pages/nav_items.h"

#include <array>

#include "engine/lesson_settings.h"
#include "engine/state/engine_state.h"

namespace lp {

namespace {

bool has(std::string_view text, char letter) {
  return text.find(letter) != std::string_view::npos;
}

// Item numbers start at 1, and those above kFixedNavItems are hypertext buttons.
bool hits(const NavBar& bar, int n, int col, int row) {
  const NavItem& it = bar.item(n);
  const int width = static_cast<int>(it.text.size());
  // Tested before the bar style because a hypertext button keeps its one-row shape whichever bar
  // is shown.
  if (n > kFixedNavItems) {
    // A hypertext button is its text between two blanks.
    return row == it.row && col >= it.col && col < it.col + width + 2;
  }
  if (bar.style == BarStyle::SideToolBar) {
    return col >= it.col && col < it.col + kToolButtonCols && row >= it.row &&
           row < it.row + kToolButtonRows;
  }
  return row == it.row && col >= it.col && col < it.col + width;
}

}  // namespace

// Reduced commands force the side bar whatever the options say; the letter T counts only with
// extended commands.
BarStyle chooseBarStyle(const EngineState& s, std::string_view options) {
  if (s.reducedCommands) return BarStyle::SideToolBar;
  if (has(options, 'T') && s.extendedCommands) return BarStyle::SideToolBar;
  return BarStyle::Bottom;
}

// Returns the 0-based position of the first capital A to Z among the first REACH characters, or
// -1. Leading blanks count towards the reach, so a centred label uses up part of it with padding.
int hotLetterPos(std::string_view text, size_t reach) {
  const size_t end = std::min(text.size(), reach);
  for (size_t i = 0; i < end; ++i) {
    if (text[i] >= 'A' && text[i] <= 'Z') return static_cast<int>(i);
  }
  return -1;
}

std::string centredLabel(std::string_view label, int width) {
  std::string text(label.substr(0, static_cast<size_t>(std::max(width, 0))));
  int d = width - static_cast<int>(text.size());
  // An odd remainder puts its extra blank on the right, so both halves stay equal and the result
  // is exactly WIDTH long: "Help" in 9 leaves 5, becomes "Help " with 4 left, and gets 2 blanks on
  // each side.
  if (d % 2 != 0) {
    text.push_back(' ');
    --d;
  }
  const auto half = static_cast<size_t>(d / 2);
  return std::string(half, ' ') + text + std::string(half, ' ');
}

NavBar buildNavBar(const EngineState& s, const LessonSettings& settings, std::string_view options,
                   BarStyle style) {
  struct Fixed {
    int16_t bottomCol;
    int16_t sideRow;
    const std::string& label;
    const std::string& tool;
    bool enabled;
  };
  // The order here fixes the item numbers, which the kNav constants must match. Quit and Next
  // start enabled; the other three wait for an option letter.
  const std::array<Fixed, kFixedNavItems> fixed = {{
      {5, 4, settings.labelQuit, settings.toolQuit, true},
      {20, 8, settings.labelUtilities, settings.toolUtils, false},
      {35, 12, settings.labelHelp, settings.toolHelp, false},
      {50, 16, settings.labelBack, settings.toolBack, false},
      {65, 20, settings.labelNext, settings.toolNext, true},
  }};

  NavBar bar;
  bar.style = style;
  bar.dosOption = has(options, 'D') && !has(options, 'U');
  for (const Fixed& f : fixed) {
    NavItem it;
    it.enabled = f.enabled;
    if (style == BarStyle::Bottom) {
      it.col = f.bottomCol;
      it.row = kBottomBarRow;
      it.text = centredLabel(f.label, kBottomItemCols);
      it.hotPos = hotLetterPos(it.text, kBottomHotReach);
    } else {
      it.col = kToolButtonCol;
      it.row = f.sideRow;
      storeCut(it.text, f.tool, kToolLabelChars);
      it.hotPos = hotLetterPos(it.text, kSideHotReach);
    }
    if (it.hotPos >= 0) it.hotLetter = it.text[static_cast<size_t>(it.hotPos)];
    bar.items.push_back(std::move(it));
  }
  // The count says how many slots are in use, and the vector's size bounds it in case the slots
  // have been released.
  const size_t buttons = std::min<size_t>(s.hyperButtonCount, s.hyperButtons.size());
  for (size_t i = 0; i < buttons; ++i) {
    NavItem it;
    it.col = s.hyperButtons[i].col;
    it.row = s.hyperButtons[i].row;
    storeCut(it.text, s.hyperButtons[i].text, kHyperButtonChars);
    it.enabled = true;
    bar.items.push_back(std::move(it));
  }

  // Letters apply from left to right, so a later one overrides an earlier one; unknown letters are
  // skipped.
  for (const char c : options) {
    const BarOption* option = findArgumentLetter(kBarOptions, c);
    if (option == nullptr) continue;
    switch (*option) {
      // Next and Quit exclude each other: each option enables its own item and disables the other,
      // so one of the two is still enabled at the end.
      case BarOption::Next:
        bar.item(kNavNext).enabled = true;
        bar.item(kNavQuit).enabled = false;
        break;
      case BarOption::Quit:
        bar.item(kNavQuit).enabled = true;
        bar.item(kNavNext).enabled = false;
        break;
      case BarOption::Help:
        bar.item(kNavHelp).enabled = true;
        break;
      case BarOption::Back:
        bar.item(kNavBack).enabled = true;
        break;
      case BarOption::DosShell:
        bar.item(kNavUtilities).enabled = true;
        break;
      case BarOption::Utilities:
        // This assigns rather than only enabling, so with no utilities it also switches off what
        // an earlier DosShell letter enabled.
        bar.item(kNavUtilities).enabled = s.extendedCommands && settings.utilityCount > 0;
        break;
      case BarOption::SideToolBar:
        break;  // chooseBarStyle's
    }
  }
  bar.highlighted = bar.item(kNavNext).enabled ? kNavNext : kNavQuit;
  return bar;
}

// Tries the other items in the direction of STEP, wrapping at both ends, and returns FROM when
// none of them is enabled.
int stepHighlight(const NavBar& bar, int from, int step) {
  const int n = bar.count();
  for (int i = 1; i < n; ++i) {
    // Adding n before the second remainder keeps a backward step from going negative: with 5
    // items, from 1 and step -1, -1 becomes 4 and the candidate is item 5.
    const int candidate = ((from - 1 + step * i) % n + n) % n + 1;
    if (bar.item(candidate).enabled) return candidate;
  }
  return from;
}

// The last match wins, so a hypertext button lying over a fixed item takes the click; 0 means no
// enabled item was hit.
int itemAt(const NavBar& bar, int col, int row) {
  int found = 0;
  for (int n = 1; n <= bar.count(); ++n) {
    if (bar.item(n).enabled && hits(bar, n, col, row)) found = n;
  }
  return found;
}

// Case is ignored and anything but a letter gives 0. Hypertext buttons are not searched, as they
// get no hot letter.
int itemWithHotLetter(const NavBar& bar, int letter) {
  if (letter >= 'a' && letter <= 'z') letter = letter - 'a' + 'A';
  if (letter < 'A' || letter > 'Z') return 0;
  for (int n = 1; n <= kFixedNavItems && n <= bar.count(); ++n) {
    const NavItem& it = bar.item(n);
    if (it.enabled && it.hotLetter == letter) return n;
  }
  return 0;
}

}  // namespace lp
