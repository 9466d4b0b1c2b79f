// The choice cursor: highlight moves and the choice, one event at a time.
#include "features/questions/pick_choice.h"

#include <algorithm>

#include "common/timed_wait.h"
#include "platform/clock.h"
#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

// Runs a highlighted cursor over lettered labels and returns the 1-based item chosen, and draws
// the centred help row shown with it. pickChoice paints the labels unselected, highlights the
// start item, then loops over single key or mouse events until one chooses or aborts. Nothing is
// kept between calls: the position lives in pickChoice, and the chosen label is left highlighted
// for the caller to redraw.
void drawLabel(Platform& p, const ChoiceLabel& label, uint8_t attr) {
  fastWrite(p.display, label.text, label.col, label.row, attr);
}

// The item a letter key names (a = 1), or 0 when it names none.
int letterItem(int key, char highestLetter) {
  // Lower case is folded first, so 'c' and 'C' both give 3. Codes beyond highestLetter, extended
  // keys included, give 0.
  if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
  if (key < 'A' || key > highestLetter) return 0;
  return key - 'A' + 1;
}

}  // namespace

void writeFullRow(Platform& p, std::string_view text, int row, uint8_t attr) {
  constexpr size_t kCols = 80;
  text = text.substr(0, std::min(text.size(), kCols));
  // An odd blank goes to the right: 7 characters get 36 blanks before and 37 after.
  std::string line((kCols - text.size()) / 2, ' ');
  line += text;
  line.resize(kCols, ' ');
  fastWrite(p.display, line, 1, row, attr);
}

void writeSelectHelp(Platform& p, std::string_view text) {
  writeFullRow(p, text, 25, 0x4E);
}

std::string choiceLabel(char letter) {
  return std::string{' ', letter, '.'};
}

std::optional<int> pickChoice(Platform& p, const ChoiceCursor& cursor, int start) {
  const int count = static_cast<int>(cursor.labels.size());
  if (count == 0) return std::nullopt;
  int current = (start >= 1 && start <= count) ? start : 1;
  for (const ChoiceLabel& label : cursor.labels) drawLabel(p, label, cursor.unselectedAttr);
  const auto moveTo = [&](int item) {
    // The old label is restored before the new one is lit, so moving to the same item still leaves
    // it highlighted.
    drawLabel(p, cursor.labels[static_cast<size_t>(current - 1)], cursor.unselectedAttr);
    current = item;
    drawLabel(p, cursor.labels[static_cast<size_t>(current - 1)], cursor.selectedAttr);
  };
  moveTo(current);
  for (;;) {
    flushKeyboard(p);
    const int key = readKey(p);
    if (cursor.pauseMs > 0) delayMs(p, cursor.pauseMs);
    if (cursor.ctrlQAborts && key == keys::ctrlLetter('Q')) return std::nullopt;
    if (const int k = letterItem(key, cursor.highestLetter); k != 0) {
      // A letter up to highestLetter but past the last label is ignored: with 4 labels, 'F' gives
      // 6 and the loop reads on.
      if (k > count) continue;
      moveTo(k);
      return k;
    }
    switch (key) {
      case keys::kSpace:
      case keys::kRight:
      case keys::kDown:
      case keys::kMouseRight:
      case keys::kMouseDown:
        moveTo(current == count ? 1 : current + 1);
        break;
      case keys::kLeft:
      case keys::kUp:
      case keys::kMouseLeft:
      case keys::kMouseUp:
        moveTo(current == 1 ? count : current - 1);
        break;
      case keys::kLeftButton:
        // The click that chose must not also end the wait that follows.
        waitButtonsReleased(p);
        return current;
      case keys::kEnter:
        return current;
      default:
        break;
    }
  }
}

}  // namespace lp
