// The test mode's answer field editor.
#include "quiz/modes/answer_editor.h"

#include <cstddef>

#include "common/cursor_shape.h"
#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

// Codes from 128 up are the mouse and the extended keys (128 + scan code):
// the original typed them into the answer as characters.
constexpr int kFirstExtendedCode = 128;

// Works on the caller's string by reference with a position that counts from 1, so an edit changes
// the answer at once and nothing is copied back at Enter. Each edit pairs an insertion with a
// removal, which keeps the length fixed and lets a redraw cover the whole field.
struct FieldEditor {
  Platform& p;
  std::string& text;
  int col;
  int row;
  int position = 1;  // 1 to the field's length
  bool insertMode = false;

  int length() const { return static_cast<int>(text.size()); }
  size_t index() const { return static_cast<size_t>(position - 1); }

  void placeCursor() {
    p.display.cursor.col = col + position - 1;
    p.display.cursor.row = row;
  }
  void redraw() {
    fastWrite(p.display, text, col, row, p.display.textAttr);
    placeCursor();
  }
  void moveLeft() {
    if (position > 1) --position;
  }
  void moveRight() {
    if (position < length()) ++position;
  }

  // A space under the position keeps the gap: only the field's last
  // character is blanked, as the original did.
  void deleteAtPosition() {
    // pop_back on an empty string is undefined, so a field of no length is left alone.
    if (length() == 0) return;
    // At position 2 of "AB CD " the B goes and the rest closes up to "A CD  "; at position 3 the
    // text stays "AB CD ".
    if (text[index()] != ' ')
      text.erase(index(), 1);
    else
      text.pop_back();
    text.push_back(' ');
    redraw();
  }

  void type(char ch) {
    if (length() == 0) return;
    if (insertMode) {
      text.insert(index(), 1, ch);
      // The last character makes room: X typed at position 2 of "ABC" gives "AXB".
      text.pop_back();
    } else {
      text[index()] = ch;
    }
    fastWrite(p.display, text, col, row, p.display.textAttr);
    // At the last position this does nothing, so more typing there keeps replacing the last
    // character in both modes.
    moveRight();
    placeCursor();
  }

  void end() {
    size_t used = text.find_last_not_of(' ');
    // A blank field gives 0, which ends up as position 1; "AB  " gives 2 and then 3.
    position = used == std::string::npos ? 0 : static_cast<int>(used) + 1;
    if (position < length()) ++position;
    if (position < 1) position = 1;
  }
};

}  // namespace

void editAnswer(Platform& p, std::string& text, int col, int row) {
  FieldEditor field{p, text, col, row};
  setCursorShape(p, 'N');
  field.redraw();
  for (;;) {
    const int code = readKey(p);
    switch (code) {
      case keys::kEnter:
        setCursorShape(p, 'O');
        return;
      case keys::kBackspace:
      case 127:
        // At position 1 there is no step left, so Backspace deletes the first character there.
        field.moveLeft();
        field.deleteAtPosition();
        break;
      case keys::kDel:
        field.deleteAtPosition();
        break;
      case keys::kLeft:
        field.moveLeft();
        break;
      case keys::kRight:
        field.moveRight();
        break;
      case keys::kHome:
        field.position = 1;
        break;
      case keys::kEnd:
        field.end();
        break;
      case keys::kIns:
        field.insertMode = !field.insertMode;
        setCursorShape(p, field.insertMode ? 'F' : 'N');
        break;
      case keys::kEsc:
        // Filled with spaces rather than cleared, because the length sets the field's limits.
        text.assign(text.size(), ' ');
        field.position = 1;
        field.redraw();
        break;
      default:
        if (code >= keys::kSpace && code < kFirstExtendedCode) field.type(static_cast<char>(code));
        break;
    }
    field.placeCursor();
  }
}

}  // namespace lp
