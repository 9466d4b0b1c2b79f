// The current colours of ordinary text output.
#include "common/colours.h"

#include "platform/platform.h"

namespace lp {

void setColours(Platform& p, int fg, int bg) {
  p.display.textAttr = makeAttr(fg, bg);
}

}  // namespace lp
