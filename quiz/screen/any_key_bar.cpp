// The "press any key" bar.
#include "quiz/screen/any_key_bar.h"

#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"
#include "quiz/screen/text_functions.h"

namespace lp {

// Clears both bottom rows and centres the prompt on the upper one; it only draws, so the caller
// does the waiting.
void showPressAnyKeyBar(Platform& p) {
  constexpr uint8_t kBarAttr = makeAttr(0, 3);
  clearArea(p.display, 1, 24, kScreenCols, 25, kBarAttr);
  fastWrite(p.display, centreText("Press any key or Mouse Right Button to continue", 78), 2, 24,
            kBarAttr);
}

}  // namespace lp
