// Plain line input with echo at the hardware cursor.
#include "platform/toolkit/line_input.h"

#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/sound/speaker.h"

namespace lp {

namespace {

// The cursor moves on as the console's does: past column 80 to the next row,
// and it stays on the last row rather than scrolling the lesson's screen.
void stepForward(Cursor& c) {
  if (++c.col > kScreenCols) {
    c.col = 1;
    if (c.row < kScreenRows) ++c.row;
  }
}

void stepBack(Cursor& c) {
  if (--c.col < 1) {
    c.col = c.row > 1 ? kScreenCols : 1;
    if (c.row > 1) --c.row;
  }
}

}  // namespace

std::string readLine(Platform& p, int maxLen) {
  Display& d = p.display;
  std::string line;
  for (;;) {
    const int code = readKey(p);
    if (code == keys::kEnter) return line;
    if (code == keys::kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      stepBack(d.cursor);
      d.out().put(d.cursor.col, d.cursor.row, ' ', d.textAttr);
      continue;
    }
    if (code >= 128 || (code >= 32 && code < 127 && static_cast<int>(line.size()) >= maxLen)) {
      soundBell(p);
      continue;
    }
    if (code < 32 || code == 127) continue;
    line.push_back(static_cast<char>(code));
    d.out().put(d.cursor.col, d.cursor.row, static_cast<uint8_t>(code), d.textAttr);
    stepForward(d.cursor);
  }
}

}  // namespace lp
