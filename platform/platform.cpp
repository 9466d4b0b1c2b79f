// The platform context.
#include "platform/platform.h"

namespace lp {

void presentScreen(Platform& p) {
  p.frontEnd.present(p.display.physical, p.display.shownCursor());
}

}  // namespace lp
