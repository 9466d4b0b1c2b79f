// The list chooser: its frame, help bar, scrolling and keys.
#include "quiz/screen/list_chooser.h"

#include <algorithm>
#include <cstdint>

#include "common/cursor_shape.h"
#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"
#include "quiz/screen/text_functions.h"
#include "quiz/screen/title_screen.h"

namespace lp {

namespace {

// Lets the learner scroll through a framed list and returns the chosen entry number, or 0. Each
// round repaints the visible entries from the position and then reads one key, which changes the
// position or ends the loop. The position belongs to the caller and is kept valid throughout:
// current from 1 to the count, and top so that the current entry lies inside the window. The table
// has to be filled first, with ListTable::add.
constexpr uint8_t kHelpAttr = makeAttr(0, 3);
constexpr uint8_t kFrameAttr = makeAttr(0, 3);
constexpr uint8_t kWindowAttr = makeAttr(0, 7);
constexpr uint8_t kHighlightAttr = makeAttr(14, 4);
constexpr int kDoubleFrame = 2;
constexpr int kPageStep = 11;
constexpr int kMaxVisible = 11;

// The inside of the frame, where entries are written clipped to it.
struct Window {
  // Screen columns and rows, all four inclusive.
  int col1, row1, col2, row2;
};

void writeClipped(Platform& p, const Window& w, std::string_view text, int winCol, int winRow,
                  uint8_t attr) {
  const int row = w.row1 + winRow - 1;
  if (row < w.row1 || row > w.row2) return;
  int col = w.col1 + winCol - 1;
  for (char c : text) {
    if (col > w.col2) break;
    // Characters left of the window are skipped but still counted, so the rest keep their columns.
    if (col >= w.col1) p.display.out().put(col, row, static_cast<uint8_t>(c), attr);
    ++col;
  }
}

void drawHelpBar(Platform& p) {
  clearArea(p.display, 1, 24, kScreenCols, 25, kHelpAttr);
  fastWrite(p.display,
            centreText("Use Mouse, Arrow keys, End, Home, PgUp or PgDn keys to move.", 78), 2, 24,
            kHelpAttr);
  fastWrite(
      p.display,
      centreText("<ENTER> or Mouse Left Button select.    ESC or Mouse Right Button to exit.", 78),
      2, 25, kHelpAttr);
}

// A position handed back from an earlier list may not fit this one.
void fitPosition(ListPosition& pos, int count, int visible) {
  pos.current = std::clamp(pos.current, 1, count);
  // Top may lie anywhere that shows the current entry and leaves no empty rows at the end. With 30
  // entries, 11 visible and current 25, that is 15 to 20. The count must be at least 1, which the
  // caller has checked.
  pos.top = std::clamp(pos.top, std::max(1, pos.current - visible + 1),
                       std::min(pos.current, count - visible + 1));
}

}  // namespace

void ListTable::add(std::string_view text) {
  entries.push_back({std::string(text.substr(0, kListTextChars)), false});
}

int chooseFromList(Platform& p, ListTable& table, std::string_view title, int width, int count,
                   ListPosition& pos) {
  count = std::min(count, table.count());
  if (count <= 0) return 0;
  for (int n = 1; n <= count; ++n) table.entries[static_cast<size_t>(n - 1)].highlight = false;
  drawHelpBar(p);
  const int visible = count < 12 ? count : kMaxVisible;
  // A width of 60 gives a frame from column 9 to 71 and an inside from 10 to 70.
  const int left = 39 - width / 2;
  const int right = left + width + 2;
  drawBox(p.display, left, 5, right, visible + 6, kFrameAttr, kDoubleFrame);
  writeFrameTitle(p, title, left, right, 5, kFrameAttr);
  const Window w{left + 1, 6, right - 1, visible + 5};
  fitPosition(pos, count, visible);

  int result = 0;
  for (bool choosing = true; choosing;) {
    clearArea(p.display, w.col1, w.row1, w.col2, w.row2, kWindowAttr);
    setCursorShape(p, 'O');
    ListEntry& current = table.entries[static_cast<size_t>(pos.current - 1)];
    // The mark is set only for this repaint and cleared right after it, so no old highlight
    // remains when the position moves.
    current.highlight = true;
    for (int n = pos.top; n < pos.top + visible && n <= count; ++n) {
      const ListEntry& e = table.entries[static_cast<size_t>(n - 1)];
      const int winRow = n - pos.top + 1;
      if (e.highlight) {
        // The leading space at column 2 puts the text at column 3, where plain entries start, so
        // text does not shift when highlighted.
        writeClipped(p, w, " " + padRight(e.text, width - 2), 2, winRow, kHighlightAttr);
      } else {
        writeClipped(p, w, e.text, 3, winRow, kWindowAttr);
      }
    }
    current.highlight = false;

    switch (readKey(p)) {
      case keys::kDown:
      case keys::kMouseDown:
        // Above the bottom row a further entry is sure to exist, because top never exceeds count -
        // visible + 1.
        if (pos.current - pos.top + 1 < visible) {
          ++pos.current;
        } else if (pos.current < count) {
          ++pos.current;
          ++pos.top;
        }
        break;
      case keys::kUp:
      case keys::kMouseUp:
        if (pos.current > 1) --pos.current;
        // Scrolls up by one when the highlight leaves the top row.
        if (pos.current < pos.top) pos.top = pos.current;
        break;
      case keys::kHome:
        pos.top = pos.current = 1;
        break;
      case keys::kEnd:
        pos.current = count;
        pos.top = count - visible + 1;
        break;
      case keys::kPgDn:
        if (pos.current + kPageStep > count) {
          pos.current = count;
          pos.top = count - visible + 1;
        } else {
          // Top is taken from the old current, so it must be set first. With 30 entries, current 5
          // becomes top 6 and current 16, the bottom row; from 27 the step would pass the end, so
          // the list goes to entry 30 with top 20.
          pos.top = pos.current + 1;
          pos.current += kPageStep;
        }
        break;
      case keys::kPgUp:
        if (pos.current - kPageStep < 1) {
          pos.current = pos.top = 1;
        } else {
          // The new current entry lands on the top row: from 16 both become 5, and the next page
          // up goes to 1.
          pos.top = pos.current - kPageStep;
          pos.current -= kPageStep;
        }
        break;
      case keys::kEsc:
      case keys::kRightButton:
        // The position keeps the last highlighted entry even without a choice, so the caller can
        // reopen the list there.
        result = 0;
        choosing = false;
        break;
      case keys::kEnter:
      case keys::kLeftButton:
        result = pos.current;
        choosing = false;
        break;
      default:
        break;
    }
  }
  // Both ways out of the loop pass here, so the shape set in each round is replaced with or
  // without a choice.
  setCursorShape(p, 'N');
  return result;
}

}  // namespace lp
