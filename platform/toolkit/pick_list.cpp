// The pick list: layout, drawing and the wait for a choice.
#include "platform/toolkit/pick_list.h"

#include <algorithm>
#include <string_view>

#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

constexpr int kItemGapCols = 2;  // between items side by side

// The geometry of one list, worked out once by layOut and not changed afterwards. Columns and rows
// are 1-based screen positions; lines counts all lines of items, while visibleLines is the part
// that fits in the box.
struct Layout {
  int n = 0;
  int perLine = 1;
  int lines = 0;
  int prefixCols = 0;
  int textCols = 0;
  int cellCols = 0;
  int headingLines = 0;  // heading rows plus the blank row under them
  int visibleLines = 0;  // rows of items the box shows at once
  int col1 = 1, row1 = 1, col2 = 1, row2 = 1;
  int firstItemCol = 1, firstItemRow = 1;
  int frameStyle = 1;
  bool shadow = false;
  bool shadowLeft = false;
};

// These widths must equal the lengths of the strings prefixText returns, or the item texts would
// overlap their prefixes or leave a gap.
int prefixCols(PickPrefix prefix) {
  switch (prefix) {
    case PickPrefix::Digits:
    case PickPrefix::Letters:
      return 2;
    case PickPrefix::FunctionKeys:
      return 4;
    case PickPrefix::None:
    case PickPrefix::HotLetter:
      break;
  }
  return 0;
}

int length(std::string_view s) {
  return static_cast<int>(s.size());
}

// Fixes the sizes from the inside out: items per line, text width, content, box, and then the
// position. Each step relies on the limits set by the one before. The list must hold at least one
// item, since the item count is the upper bound of a clamp.
Layout layOut(const PickListOptions& o) {
  Layout l;
  l.n = static_cast<int>(o.items.size());
  // The frame styles with a shadow of their own are a plain style and the shadow.
  l.shadow = o.shadow || (o.frameStyle >= 6 && o.frameStyle <= 9);
  l.frameStyle = o.frameStyle >= 6 && o.frameStyle <= 9 ? o.frameStyle - 5 : o.frameStyle;
  l.shadowLeft = l.shadow && o.shadowLeft;
  const int margin = std::clamp(o.marginCols, 0, 20);
  const int maxContent = kScreenCols - 2 - 2 * margin;
  l.perLine = std::clamp(o.itemsPerLine, 1, l.n);
  l.prefixCols = prefixCols(o.prefix);
  l.textCols = o.itemWidth;
  // Without a given width the longest item sets it. Either way the width is limited again below to
  // what the screen can hold.
  if (l.textCols <= 0) {
    for (const auto& item : o.items) l.textCols = std::max(l.textCols, length(item));
  }
  l.textCols = std::max(l.textCols, 1);
  // Too wide for the screen: fewer items side by side, then narrower texts.
  while (l.perLine > 1 &&
         l.perLine * (l.prefixCols + 1) + (l.perLine - 1) * kItemGapCols > maxContent) {
    // Each item needs its prefix and at least one character of text. With no margin (78 columns of
    // content) and prefixes of 4, eleven items take 11 * 5 + 10 * 2 = 75 columns and fit, while
    // twelve would need 82.
    --l.perLine;
  }
  // The gaps come off before the room is shared out: three items in 78 columns get (78 - 4) / 3 =
  // 24 each, which leaves 22 for the text after a prefix of 2.
  const int maxCell = (maxContent - (l.perLine - 1) * kItemGapCols) / l.perLine;
  l.textCols = std::clamp(l.textCols, 1, std::max(1, maxCell - l.prefixCols));
  l.cellCols = l.prefixCols + l.textCols;
  // Rounded up so that a last, partly filled line counts: 7 items at 3 per line make 3 lines.
  l.lines = (l.n + l.perLine - 1) / l.perLine;

  const int headings = (o.heading1.empty() ? 0 : 1) + (o.heading2.empty() ? 0 : 1);
  l.headingLines = headings == 0 ? 0 : headings + 1;
  int content = l.perLine * l.cellCols + (l.perLine - 1) * kItemGapCols;
  // A long heading widens the box, but only up to the screen's limit; writeCentred cuts what is
  // still too long.
  for (const std::string* h : {&o.heading1, &o.heading2}) {
    content = std::max(content, std::min(length(*h), maxContent));
  }
  const int width = content + 2 * margin + 2;
  // Only a shadow on the right takes a column away from the box's room on that side; one on the
  // left falls in column col1 - 1.
  const int shadowCols = l.shadow && !l.shadowLeft ? 1 : 0;
  const int shadowRows = l.shadow ? 1 : 0;
  // With one heading, its blank row and a shadow, 25 - 2 - 2 - 1 = 20 lines of items fit. Longer
  // lists scroll inside the box.
  const int maxLines = std::max(1, kScreenRows - 2 - l.headingLines - shadowRows);
  l.visibleLines = std::min(l.lines, maxLines);
  const int height = l.visibleLines + l.headingLines + 2;

  // A position of zero or less asks for centring. The + 1 makes the result 1-based: a width of 30
  // gives (80 - 30) / 2 + 1 = 26, so columns 26 to 55.
  l.col1 = o.col > 0 ? o.col : (kScreenCols - width) / 2 + 1;
  l.row1 = o.row > 0 ? o.row : (kScreenRows - height) / 2 + 1;
  // A corner too far right or down moves the box back onto the screen.
  l.col1 = std::clamp(l.col1, 1, std::max(1, kScreenCols - width + 1 - shadowCols));
  // The inner max keeps the upper bound from falling below 1, as clamp needs its bounds in order.
  l.row1 = std::clamp(l.row1, 1, std::max(1, kScreenRows - height + 1 - shadowRows));
  l.col2 = l.col1 + width - 1;
  l.row2 = l.row1 + height - 1;
  l.firstItemCol = l.col1 + 1 + margin;
  l.firstItemRow = l.row1 + 1 + l.headingLines;
  return l;
}

// Darkens the cells one column left of and one row below the box, keeping
// their characters.
void drawLeftShadow(Display& d, int col1, int row1, int col2, int row2) {
  constexpr uint8_t kShadowAttr = 0x08;
  TextScreen& s = d.out();
  for (int r = row1 + 1; r <= row2 + 1; ++r) s.setAttr(col1 - 1, r, kShadowAttr);
  // This mirrors drawShadow, so the row stops one column short of the box's right edge: a box in
  // columns 10 to 20 darkens columns 9 to 19 below it.
  for (int c = col1 - 1; c < col2; ++c) s.setAttr(c, row2 + 1, kShadowAttr);
}

// The first capital letter of the text, as a position in it; -1 for none.
int hotLetterPos(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= 'A' && text[i] <= 'Z') return static_cast<int>(i);
  }
  return -1;
}

std::string prefixText(PickPrefix prefix, int item) {
  switch (prefix) {
    case PickPrefix::Digits:
      // The tenth item gets 0, the key that itemForKey takes for it.
      return {static_cast<char>(item == 10 ? '0' : '0' + item), ' '};
    case PickPrefix::Letters:
      return {static_cast<char>('A' + item - 1), ' '};
    case PickPrefix::FunctionKeys: {
      std::string s = "F" + std::to_string(item);
      // Padding F1 and F10 to the same four columns keeps the texts lined up.
      s.resize(4, ' ');
      return s;
    }
    case PickPrefix::None:
    case PickPrefix::HotLetter:
      break;
  }
  return {};
}

// Only a to z change; codes outside that range, extended keys included, come back as they are.
int upper(int key) {
  return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

// The item a prefix key or hot letter chooses, or 0.
int itemForKey(const PickListOptions& o, int n, int key) {
  switch (o.prefix) {
    case PickPrefix::Digits:
      if (key >= '1' && key <= '9' && key - '0' <= n) return key - '0';
      if (key == '0' && n >= 10) return 10;
      return 0;
    case PickPrefix::Letters:
      if (upper(key) >= 'A' && upper(key) <= 'Z' && upper(key) - 'A' < n)
        return upper(key) - 'A' + 1;
      return 0;
    case PickPrefix::FunctionKeys:
      // Relies on the codes from kF1 to kF10 being consecutive, so that the distance from kF1 is
      // the item's index.
      if (key >= keys::kF1 && key <= keys::kF10 && key - keys::kF1 < n) return key - keys::kF1 + 1;
      return 0;
    case PickPrefix::HotLetter:
      if (upper(key) < 'A' || upper(key) > 'Z') return 0;
      // The first match wins: when two items share a hot letter, the later one can be reached only
      // by moving the bar or clicking.
      for (int i = 1; i <= n; ++i) {
        const std::string& text = o.items[static_cast<size_t>(i - 1)];
        const int pos = hotLetterPos(text);
        if (pos >= 0 && text[static_cast<size_t>(pos)] == upper(key)) return i;
      }
      return 0;
    case PickPrefix::None:
      break;
  }
  return 0;
}

// Runs one list from drawing to choice. Between calls current_ stays within 1 to n, and its line
// stays within the visibleLines lines that start at top_. The options are held by reference and
// must outlive the object.
class PickList {
 public:
  PickList(Platform& p, const PickListOptions& o) : p_(p), o_(o), l_(layOut(o)) {
    current_ = std::clamp(o.highlighted, 1, l_.n);
    scrollTo(current_);
  }

  std::optional<int> run();

 private:
  int lineOf(int item) const { return (item - 1) / l_.perLine; }
  // Gives the screen position of the item's first column, prefix included. False means the item is
  // scrolled out of view, and col and row are then left untouched.
  bool cellOf(int item, int& col, int& row) const {
    const int line = lineOf(item) - top_;
    if (line < 0 || line >= l_.visibleLines) return false;
    col = l_.firstItemCol + ((item - 1) % l_.perLine) * (l_.cellCols + kItemGapCols);
    row = l_.firstItemRow + line;
    return true;
  }
  void scrollTo(int item) {
    const int line = lineOf(item);
    if (line < top_) top_ = line;
    if (line >= top_ + l_.visibleLines) top_ = line - l_.visibleLines + 1;
  }
  void drawBoxAndHeadings();
  void drawItems();
  void drawItem(int item);
  void moveTo(int item);
  int itemAt(int col, int row) const;
  int below(int item) const;
  int above(int item) const;

  Platform& p_;
  const PickListOptions& o_;
  Layout l_;
  int current_ = 1;
  int top_ = 0;  // the first line of items shown
};

void PickList::drawBoxAndHeadings() {
  Display& d = p_.display;
  drawBox(d, l_.col1, l_.row1, l_.col2, l_.row2, o_.itemAttr, 0);
  if (l_.frameStyle != 0) {
    // The frame in its own colour over the filled box.
    drawBox(d, l_.col1, l_.row1, l_.col2, l_.row2, o_.frameAttr, l_.frameStyle);
    // drawBox fills its whole rectangle, so the inside now has the frame's colour and must be
    // blanked again in the items' colour.
    clearArea(d, l_.col1 + 1, l_.row1 + 1, l_.col2 - 1, l_.row2 - 1, o_.itemAttr);
  }
  if (l_.shadow && l_.col1 > 1) {
    if (l_.shadowLeft) {
      drawLeftShadow(d, l_.col1, l_.row1, l_.col2, l_.row2);
    } else {
      drawShadow(d, l_.col1, l_.row1, l_.col2, l_.row2);
    }
  }
  int row = l_.row1 + 1;
  // An empty heading takes no row, so a lone second heading moves up to the first. This matches
  // the count in layOut that places the items.
  for (const std::string* h : {&o_.heading1, &o_.heading2}) {
    if (h->empty()) continue;
    writeCentred(d, *h, row++, l_.col1 + 1, l_.col2 - 1, o_.headingAttr);
  }
}

void PickList::drawItem(int item) {
  int col = 0, row = 0;
  if (!cellOf(item, col, row)) return;
  Display& d = p_.display;
  const bool selected = item == current_;
  const uint8_t attr = selected ? o_.barAttr : o_.itemAttr;
  const std::string prefix = prefixText(o_.prefix, item);
  fastWrite(d, prefix, col, row, o_.prefixAttr);
  std::string text = o_.items[static_cast<size_t>(item - 1)];
  // Pads or cuts a copy to the exact cell width. The bar is therefore equally long on every item,
  // and redrawing leaves nothing of the old text.
  text.resize(static_cast<size_t>(l_.textCols), ' ');
  const int textCol = col + l_.prefixCols;
  fastWrite(d, text, textCol, row, attr);
  // The current item keeps the bar's colour throughout. The search uses the cut text, so the
  // coloured letter cannot fall outside the cell.
  if (o_.prefix == PickPrefix::HotLetter && !selected) {
    const int pos = hotLetterPos(text);
    if (pos >= 0)
      d.out().put(textCol + pos, row, static_cast<uint8_t>(text[static_cast<size_t>(pos)]),
                  o_.prefixAttr);
  }
}

void PickList::drawItems() {
  // Needed after scrolling: a last line with fewer items than its predecessor would otherwise keep
  // some of the old ones. Items out of view are skipped by drawItem.
  clearArea(p_.display, l_.col1 + 1, l_.firstItemRow, l_.col2 - 1,
            l_.firstItemRow + l_.visibleLines - 1, o_.itemAttr);
  for (int i = 1; i <= l_.n; ++i) drawItem(i);
}

// Numbers outside the list and the current item are ignored, so callers need not check. Only the
// two changed items are redrawn unless the list had to scroll.
void PickList::moveTo(int item) {
  if (item < 1 || item > l_.n || item == current_) return;
  const int oldTop = top_;
  const int old = current_;
  // Set before any drawing, because drawItem compares with current_ to decide which item gets the
  // bar; the old item then loses it.
  current_ = item;
  scrollTo(item);
  if (top_ != oldTop) {
    drawItems();
  } else {
    drawItem(old);
    drawItem(current_);
  }
}

// The prefix counts as part of the item. The gaps between items, the margins and the frame give 0.
int PickList::itemAt(int col, int row) const {
  for (int i = 1; i <= l_.n; ++i) {
    int c = 0, r = 0;
    if (cellOf(i, c, r) && row == r && col >= c && col < c + l_.cellCols) return i;
  }
  return 0;
}

int PickList::below(int item) const {
  // A single column wraps from the last item to the first: with 5 items, 5 % 5 + 1 = 1.
  if (l_.perLine == 1) return item % l_.n + 1;
  // With several items per line the move stays in its column and wraps to the top line. With 7
  // items at 3 per line, 5 has nothing below it and goes to (5 - 1) % 3 + 1 = 2.
  return item + l_.perLine <= l_.n ? item + l_.perLine : (item - 1) % l_.perLine + 1;
}

int PickList::above(int item) const {
  if (l_.perLine == 1) return item == 1 ? l_.n : item - 1;
  if (item - l_.perLine >= 1) return item - l_.perLine;
  // From the top line, step down the column to its lowest item: with 7 items at 3 per line, 1 goes
  // to 7 and 2 goes to 5.
  int last = item;
  while (last + l_.perLine <= l_.n) last += l_.perLine;
  return last;
}

std::optional<int> PickList::run() {
  Display& d = p_.display;
  // A full copy, taken before anything is drawn; the cells under the box are put back from it at
  // the end.
  const TextScreen covered = d.out();
  const Cursor cursor = d.cursor;
  d.cursor.visible = false;
  drawBoxAndHeadings();
  drawItems();
  int col = 0, row = 0;
  // The constructor has scrolled the current item into view, so the mouse starts on the bar.
  if (cellOf(current_, col, row)) placeMouse(p_, col, row);

  std::optional<int> chosen;
  for (bool waiting = true; waiting;) {
    const int key = readKey(p_);
    switch (key) {
      case keys::kEnter:
        chosen = current_;
        waiting = false;
        break;
      case keys::kLeftButton: {
        // A click on an item takes that item; elsewhere the button acts as Enter.
        const int hit = itemAt(p_.input.mouse.col, p_.input.mouse.row);
        // Moving first shows the bar on the clicked item, which matters when the list is kept on
        // the screen.
        if (hit != 0) moveTo(hit);
        chosen = current_;
        waiting = false;
        break;
      }
      case keys::kEsc:
      case keys::kRightButton:
        // Leaving ends the wait with chosen still empty, so the caller gets no item. Going to the
        // last item only moves the bar and the wait continues.
        if (o_.escape == PickEscape::Leave) waiting = false;
        if (o_.escape == PickEscape::ToLastItem) moveTo(l_.n);
        break;
      case keys::kSpace:
      case keys::kRight:
      case keys::kMouseRight:
        moveTo(current_ % l_.n + 1);
        break;
      case keys::kLeft:
      case keys::kMouseLeft:
        moveTo(current_ == 1 ? l_.n : current_ - 1);
        break;
      case keys::kDown:
      case keys::kMouseDown:
        moveTo(below(current_));
        break;
      case keys::kUp:
      case keys::kMouseUp:
        moveTo(above(current_));
        break;
      case keys::kHome:
        moveTo(1);
        break;
      case keys::kEnd:
        moveTo(l_.n);
        break;
      case keys::kPgDn:
        // A page is visibleLines * perLine items, which keeps the column unless the end of the
        // list cuts the move short; there is no wrapping.
        moveTo(std::min(l_.n, current_ + l_.visibleLines * l_.perLine));
        break;
      case keys::kPgUp:
        moveTo(std::max(1, current_ - l_.visibleLines * l_.perLine));
        break;
      default:
        // A prefix key or hot letter chooses at once, without Enter. Keys that match no item are
        // ignored.
        if (const int item = itemForKey(o_, l_.n, key); item != 0) {
          moveTo(item);
          chosen = item;
          waiting = false;
        }
        break;
    }
  }

  if (!o_.keepOnScreen) {
    const int shadow = l_.shadow ? 1 : 0;
    const int leftCols = l_.shadowLeft ? 1 : 0;
    const int rightCols = l_.shadow && !l_.shadowLeft ? 1 : 0;
    TextScreen& s = d.out();
    // Only the box and its shadow are put back, so cells elsewhere keep their present content. The
    // limits keep the reads from the saved copy within the screen.
    for (int r = l_.row1; r <= std::min(l_.row2 + shadow, kScreenRows); ++r) {
      for (int c = std::max(1, l_.col1 - leftCols); c <= std::min(l_.col2 + rightCols, kScreenCols);
           ++c)
        s.put(c, r, covered.ch(c, r), covered.attr(c, r));
    }
  }
  // Restored even when the list stays on the screen, including whether the cursor was visible.
  d.cursor = cursor;
  return chosen;
}

}  // namespace

// Chooses keys that can number all the items, so the style may give way to the count. Style 1
// gives digits up to 9 items, function keys for exactly 10 and letters from 11 to 26. Above 26, or
// for an unknown style, there are no prefixes.
PickPrefix pickPrefixFor(int style, int itemCount) {
  if (style < 0 || style > 4 || itemCount > 26) return PickPrefix::None;
  if (itemCount > 10 && (style == 1 || style == 3)) return PickPrefix::Letters;
  if (itemCount == 10 && style == 1) return PickPrefix::FunctionKeys;
  switch (style) {
    case 1:
      return PickPrefix::Digits;
    case 2:
      return PickPrefix::Letters;
    case 3:
      return PickPrefix::FunctionKeys;
    case 4:
      return PickPrefix::HotLetter;
    default:
      return PickPrefix::None;
  }
}

std::optional<int> runPickList(Platform& p, const PickListOptions& options) {
  // An empty list must stop here: the layout and the starting item are clamped between 1 and the
  // item count, which would be invalid bounds for a count of 0.
  if (options.items.empty()) return std::nullopt;
  PickList list(p, options);
  return list.run();
}

}  // namespace lp
