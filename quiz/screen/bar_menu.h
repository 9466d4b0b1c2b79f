// The one-line bar menu on row 24 with the chosen item's help line on row
// 25, and the quiz player's four bar menus.
//
// Keys (upper-cased first):
//   Enter, left button      choose the current item
//   A..Z                    the first item whose label starts with it becomes current and is chosen
//   Left, mouse left        previous item (from the first to the last)
//   Right, mouse right      next item (from the last to the first)
//   anything else           nothing
#pragma once

#include <string>
#include <vector>

namespace lp {

struct Platform;

struct BarMenuItem {
  int col = 1;        // on row 24
  std::string label;  // up to 20 characters; its first character is the hot key
  std::string help;   // up to 78 characters
};

struct BarMenuTable {
  std::vector<BarMenuItem> items;  // 1 to 8
};

BarMenuTable playMenuWithReview();
BarMenuTable playMenuWithoutReview();
BarMenuTable questionMenuWithInformation();
BarMenuTable questionMenuWithoutInformation();

// CURRENT (1-based) is highlighted first and holds the chosen item on return.
void runBarMenu(Platform& p, const BarMenuTable& table, int& current);

}  // namespace lp
