// Plain line input with echo at the hardware cursor.
#include "platform/toolkit/line_input.h"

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

// Takes the last character typed off the line and off the screen.
void rubOut(Display& d, std::string& line) {
  line.pop_back();
  stepBack(d.cursor);
  d.out().put(d.cursor.col, d.cursor.row, ' ', d.textAttr);
}

}  // namespace

std::string readLine(Platform& p, int maxLen, const LineKeyHook& hook) {
  Display& d = p.display;
  std::string line;
  for (;;) {
    std::optional<KeyPress> key = readKeyPress(p);
    if (key->kind == KeyPress::Kind::Mouse) continue;
    if (hook) key = hook(*key);
    if (!key) continue;
    const int code = key->code;
    if (key->kind != KeyPress::Kind::Typed) {
      soundBell(p);
      continue;
    }
    if (code == keys::kEnter) return line;
    if (code == keys::kBackspace) {
      if (!line.empty()) rubOut(d, line);
      continue;
    }
    if (code == keys::kEsc) {
      while (!line.empty()) rubOut(d, line);
      continue;
    }
    if (code < 32 || code == 127) continue;
    if (static_cast<int>(line.size()) >= maxLen) {
      soundBell(p);
      continue;
    }
    line.push_back(static_cast<char>(code));
    d.out().put(d.cursor.col, d.cursor.row, static_cast<uint8_t>(code), d.textAttr);
    stepForward(d.cursor);
  }
}

}  // namespace lp
