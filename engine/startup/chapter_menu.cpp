// The chapter menu loop. Menus are not loaded yet ("#M" does nothing so far),
// so the loop has nothing to offer.
#include "engine/startup/chapter_menu.h"

namespace lp {

void showChapterMenu(EngineContext&) {}

}  // namespace lp
