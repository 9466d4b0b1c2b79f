// The message box on rows 18 to 20 and the key wait behind it.
#include "common/message_box.h"

#include <algorithm>
#include <string>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/saved_area.h"

namespace lp {

namespace {

constexpr int kFirstRow = 18;
constexpr int kTextRow = 19;
constexpr int kLastRow = 20;

}  // namespace

void waitForKey(Platform& p) {
  while (keys::isMouseMovement(readKey(p))) {
  }
}

void showMessage(Platform& p, std::string_view text) {
  Display& d = p.display;
  d.cursor.visible = false;
  // When the toolkit's stack is full the rows are kept here instead, so that
  // the box never restores another caller's area.
  const bool saved = saveArea(d, 1, kFirstRow, kScreenCols, kLastRow);
  SavedArea local;
  if (!saved) {
    local.cursor = d.cursor;
    const TextScreen& out = d.out();
    const auto first = static_cast<size_t>(2 * TextScreen::cellIndex(1, kFirstRow));
    const auto last = static_cast<size_t>(2 * TextScreen::cellIndex(kScreenCols, kLastRow) + 2);
    local.bytes.assign(out.bytes.begin() + static_cast<std::ptrdiff_t>(first),
                       out.bytes.begin() + static_cast<std::ptrdiff_t>(last));
  }

  const uint8_t attr = makeAttr(14, 4);
  drawBox(d, 1, kFirstRow, kScreenCols, kLastRow, attr, 2);
  writeCentred(d, text, kTextRow, 1, kScreenCols, attr);
  p.trace.line("message " + std::string(text));
  waitForKey(p);

  if (saved) {
    restoreArea(d);
  } else {
    TextScreen& out = d.out();
    const auto first = static_cast<std::ptrdiff_t>(2 * TextScreen::cellIndex(1, kFirstRow));
    std::copy(local.bytes.begin(), local.bytes.end(), out.bytes.begin() + first);
    d.cursor = local.cursor;
  }
  d.cursor.visible = false;
}

}  // namespace lp
