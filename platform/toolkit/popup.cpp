// Pop-up windows on the saved-area stack.
#include "platform/toolkit/popup.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/saved_area.h"

namespace lp {

bool openPopup(Platform& p, const PopupFrame& f) {
  Display& d = p.display;
  if (d.activeSlot != 0) return false;
  const bool shadow = f.shadow && f.col1 > 1;
  const int extra = shadow ? 1 : 0;
  if (!saveArea(d, f.col1, f.row1, f.col2 + extra, f.row2 + extra)) return false;
  d.savedAreas.back().popup = true;
  if (f.explode) {
    explodeBox(p, f.col1, f.row1, f.col2, f.row2, f.attr, f.frameStyle);
  } else {
    drawBox(d, f.col1, f.row1, f.col2, f.row2, f.attr, f.frameStyle);
  }
  if (shadow) drawShadow(d, f.col1, f.row1, f.col2, f.row2);
  return true;
}

void closePopup(Display& d) {
  if (d.activeSlot != 0) return;
  const auto last = std::find_if(d.savedAreas.rbegin(), d.savedAreas.rend(),
                                 [](const SavedArea& a) { return a.popup; });
  if (last == d.savedAreas.rend()) return;
  // Areas saved after the pop-up opened belong to routines that have
  // returned without restoring them; they go with it.
  d.savedAreas.erase(last.base(), d.savedAreas.end());
  restoreArea(d);
}

}  // namespace lp
