// The toolkit's pick list: a framed box of items with a highlight bar, moved
// with Space, the arrows and the mouse, chosen with Enter, the left button or
// an item's prefix key; one options record serves every list of the players.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen/text_screen.h"

namespace lp {

struct Platform;

// What marks each item and which key chooses it.
enum class PickPrefix {
  None,
  Digits,        // "1".."9", "0" for the tenth item
  Letters,       // "A".."Z"
  FunctionKeys,  // "F1".."F10"
  HotLetter,     // the first capital of the item's text, drawn in the prefix colour
};

// What Esc and the right mouse button do.
enum class PickEscape {
  Leave,       // the list returns without a choice
  ToLastItem,  // the highlight moves to the last item; nothing is chosen
  Ignore,      // nothing happens
};

struct PickListOptions {
  std::vector<std::string> items;
  int itemWidth = 0;  // columns of each item's text; 0: the longest text
  // Top-left corner of the box; 0 centres the box in that direction.
  int col = 0, row = 0;
  int highlighted = 1;  // the item highlighted first, 1-based
  // Heading lines inside the box above the items, centred; empty: no line.
  std::string heading1, heading2;
  int itemsPerLine = 1;
  PickPrefix prefix = PickPrefix::None;
  // The box's frame style as drawBox takes it (0 blanks .. 5 half blocks),
  // and a shadow right of and below it.
  int frameStyle = 1;
  bool shadow = false;
  // The shadow falls one column left of and one row below the box instead,
  // as in chapter menus; a box in column 1 then has none.
  bool shadowLeft = false;
  int marginCols = 1;  // blank columns between the frame and the items
  uint8_t itemAttr = makeAttr(0, 7);
  uint8_t barAttr = makeAttr(15, 1);
  uint8_t frameAttr = makeAttr(0, 7);
  uint8_t headingAttr = makeAttr(0, 7);
  uint8_t prefixAttr = makeAttr(15, 7);  // prefixes and hot letters of unselected items
  PickEscape escape = PickEscape::Leave;
  // The box stays on the screen after the choice instead of the covered area coming back.
  bool keepOnScreen = false;
};

// Prefix styles as menu files and the main menus give them (0 none, 1 digits,
// 2 letters, 3 function keys, 4 hot letter), adjusted to the number of items:
// exactly ten items turn digits into function keys; more than ten turn digits
// and function keys into letters; above 4, or more than 26 items, no prefix.
PickPrefix pickPrefixFor(int style, int itemCount);

// Shows the list and waits for the learner: the chosen item (1-based), or
// nothing when the list was left with Esc or the right button. An empty list
// returns nothing at once. The hardware cursor is hidden while the list is up
// and comes back as it was.
std::optional<int> runPickList(Platform& p, const PickListOptions& options);

}  // namespace lp
