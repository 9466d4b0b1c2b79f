// Pop-up windows: a framed, filled box that saves the area it covers (its
// shadow included) and the cursor on the saved-area stack, and its closing,
// which brings them back.
#pragma once

#include <cstdint>

namespace lp {

struct Platform;
struct Display;

struct PopupFrame {
  int col1 = 1, row1 = 1, col2 = 80, row2 = 25;
  uint8_t attr = 0x07;
  int frameStyle = 1;    // as drawBox takes it
  bool shadow = false;   // drawn only when the box does not start in column 1
  bool explode = false;  // the box grows from its centre
};

// False, with nothing drawn, while a virtual screen is active (the toolkit
// opens no pop-ups there) or when the saved-area stack is full.
bool openPopup(Platform& p, const PopupFrame& frame);
// Restores the most recently opened pop-up that is still open, with the
// cursor; nothing while a virtual screen is active or when none is open.
void closePopup(Display& d);

}  // namespace lp
