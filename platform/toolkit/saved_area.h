// The toolkit's stack of saved screen areas (at most ten), each with the
// hardware cursor. Areas are saved from and restored to the active screen.
#pragma once

#include "platform/screen/display.h"

namespace lp {

// False (nothing saved) when ten areas are saved already.
bool saveArea(Display& d, int col1, int row1, int col2, int row2);
// Restores the most recently saved area and the cursor with it; does nothing on an empty stack.
void restoreArea(Display& d);

}  // namespace lp
