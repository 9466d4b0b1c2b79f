// The learner's typed line: plain line input with the accent keys.
#include "common/typed_line.h"

#include "common/field_editor.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "platform/toolkit/line_input.h"

namespace lp {

namespace {

// The letter after an accent key comes from the keyboard; the mouse is no key here.
KeyPress nextKeyboardKey(Platform& p) {
  for (;;) {
    const KeyPress k = readKeyPress(p);
    if (k.kind != KeyPress::Kind::Mouse) return k;
  }
}

}  // namespace

std::string typeLine(Platform& p, int maxChars) {
  return readLine(p, maxChars, [&p](const KeyPress& key) {
    return takeAccentKeys(p, key, [&p] { return nextKeyboardKey(p); });
  });
}

}  // namespace lp
