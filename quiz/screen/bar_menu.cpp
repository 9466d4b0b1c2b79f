// The bar menu and the quiz player's four menus.
#include "quiz/screen/bar_menu.h"

#include <cstdint>
#include <string>

#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"
#include "quiz/screen/text_functions.h"

namespace lp {

namespace {

// Supplies four ready-made menu tables and one loop that runs whichever it is given. The loop
// draws all items plain, highlights the current one, then reads keys until one chooses an item.
// Each move repaints two items, the old one plain and the new one highlighted, and the highlighted
// one brings its help line along. The caller's variable both sets the starting item and receives
// the choice.
constexpr uint8_t kPlainAttr = makeAttr(15, 0);
constexpr uint8_t kHighlightAttr = makeAttr(15, 4);
constexpr int kBarRow = 24;
constexpr int kHelpRow = 25;

const std::string kPlayHelp = "Press <ENTER> to Play.  Arrow keys to move.";
const std::string kReviewHelp = "Press <ENTER> to review the Questions.  Arrow keys to move.";
const std::string kQuitHelp = "Press <ENTER> to return to the Main Menu.  Arrow keys to move.";
const std::string kContinueHelp = "Press <ENTER> to Continue.  Arrow keys to move.";
const std::string kInformationHelp =
    "Press <ENTER> for further information on this question.  Arrow keys to move.";

void drawItem(Platform& p, const BarMenuItem& item, bool highlighted) {
  // The item's column holds the leading space, so the label itself starts one column further
  // right.
  fastWrite(p.display, " " + item.label + " ", item.col, kBarRow,
            highlighted ? kHighlightAttr : kPlainAttr);
  if (!highlighted) return;
  // Blanked first, because a shorter help text would leave the end of a longer one standing.
  fastWrite(p.display, repeatChar(78, ' '), 1, kHelpRow, kPlainAttr);
  fastWrite(p.display, " " + item.help, 1, kHelpRow, kPlainAttr);
}

// The first item, in table order, whose label starts with LETTER; 0 for none.
int itemForLetter(const BarMenuTable& table, int letter) {
  for (size_t i = 0; i < table.items.size(); ++i) {
    const std::string& label = table.items[i].label;
    // The comparison is exact and runBarMenu passes capitals, so a label needs a capital first
    // letter to have a hot key.
    if (!label.empty() && static_cast<unsigned char>(label[0]) == letter)
      return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

BarMenuTable playMenuWithReview() {
  return {{{18, "Play", kPlayHelp}, {36, "Review", kReviewHelp}, {56, "Quit", kQuitHelp}}};
}

BarMenuTable playMenuWithoutReview() {
  return {{{28, "Play", kPlayHelp}, {46, "Quit", kQuitHelp}}};
}

BarMenuTable questionMenuWithInformation() {
  return {{{18, "Continue", kContinueHelp},
           {36, "Information", kInformationHelp},
           {56, "Quit", kQuitHelp}}};
}

BarMenuTable questionMenuWithoutInformation() {
  return {{{28, "Continue", kContinueHelp}, {46, "Quit", kQuitHelp}}};
}

void runBarMenu(Platform& p, const BarMenuTable& table, int& current) {
  const int count = static_cast<int>(table.items.size());
  if (count == 0) return;
  // A starting value outside the table opens the menu at its first item.
  if (current < 1 || current > count) current = 1;
  const auto item = [&](int n) -> const BarMenuItem& {
    return table.items[static_cast<size_t>(n - 1)];
  };
  p.display.cursor.visible = false;
  clearArea(p.display, 1, kBarRow, kScreenCols, kHelpRow, kPlainAttr);
  fastWrite(p.display, repeatChar(78, ' '), 1, kBarRow, kPlainAttr);
  for (int n = 1; n <= count; ++n) drawItem(p, item(n), false);
  // Drawn last with the highlight, which also fills the help row.
  drawItem(p, item(current), true);
  for (;;) {
    int code = readKey(p);
    if (code >= 'a' && code <= 'z') code = code - 'a' + 'A';
    int next = current;
    if (code == keys::kEnter || code == keys::kLeftButton) return;
    if (code >= 'A' && code <= 'Z') {
      const int hot = itemForLetter(table, code);
      // A letter that starts no label is ignored and the menu keeps waiting.
      if (hot == 0) continue;
      next = hot;
    } else if (code == keys::kLeft || code == keys::kMouseLeft) {
      // Wraps round: with three items, left from item 1 goes to item 3.
      next = current == 1 ? count : current - 1;
    } else if (code == keys::kRight || code == keys::kMouseRight) {
      next = current == count ? 1 : current + 1;
    } else {
      continue;
    }
    if (next != current) {
      drawItem(p, item(current), false);
      drawItem(p, item(next), true);
      current = next;
    }
    // A letter that gets this far has matched an item, so it chooses at once, after the highlight
    // has moved there.
    if (code >= 'A' && code <= 'Z') return;
  }
}

}  // namespace lp
