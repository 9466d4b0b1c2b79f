// The cursor shapes by letter.
#include "common/cursor_shape.h"

#include "platform/platform.h"

namespace lp {

void setCursorShape(Platform& p, char letter) {
  Cursor& cursor = p.display.cursor;
  switch (letter) {
    case 'N':
      cursor.visible = true;
      cursor.shape = CursorShape::Underline;
      break;
    case 'O':
      // The original switched it off with a start line below the end line.
      cursor.visible = false;
      break;
    case 'F':
      cursor.visible = true;
      cursor.shape = CursorShape::Block;
      break;
    case 'H':
      cursor.visible = true;
      cursor.shape = CursorShape::HalfBlock;
      break;
    default:
      break;
  }
}

}  // namespace lp
