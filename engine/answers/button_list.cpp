// "#JB": the button list. The learner picks one of the screen areas the
// author has drawn, by its key or with the mouse, and the matching action
// line jumps.
#include <array>
#include <string>
#include <vector>

#include "common/message_box.h"
#include "engine/answers/answers.h"
#include "engine/answers/jump_action.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"

namespace lp {

namespace {

constexpr int kMaxButtons = 36;

struct ListButton {
  int key = 0;
  int16_t left = 0, top = 0, right = 0, bottom = 0;

  bool contains(int col, int row) const {
    return row >= top && row <= bottom && col >= left && col <= right;
  }
};

int upperKey(int code) {
  return (code >= 'a' && code <= 'z') ? code - 'a' + 'A' : code;
}

bool isLetterOrDigit(int code) {
  return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
}

// Reads the button lines; false when the file ended first (message shown).
// A bad number stops the chapter once the whole list has been read.
bool readButtons(EngineContext& ctx, int count, std::vector<ListButton>& buttons) {
  EngineState& s = ctx.state;
  for (int i = 0; i < count; ++i) {
    if (!readCommandLine(ctx)) {
      showMessage(ctx.p, "Error - Problem with Button List.");
      s.stopChapter = true;
      return false;
    }
    ListButton b;
    if (!s.currentLine.empty()) b.key = upperKey(static_cast<unsigned char>(s.currentLine[0]));
    const size_t comma = s.currentLine.find(',');
    if (comma != std::string::npos) {
      s.currentLine.erase(0, comma + 1);
      if (takePair(ctx, b.left, b.top)) takePair(ctx, b.right, b.bottom);
    }
    buttons.push_back(b);
  }
  return true;
}

// The last button in list order that FITS, as a 1-based number; 0 for none.
template <typename Fits>
int lastButton(const std::vector<ListButton>& buttons, Fits fits) {
  int found = 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (fits(buttons[i])) found = static_cast<int>(i + 1);
  }
  return found;
}

int chooseButton(EngineContext& ctx, const std::vector<ListButton>& buttons) {
  Platform& p = ctx.p;
  flushKeys(p);
  placeMouse(p, buttons.front().left, buttons.front().top);
  p.display.cursor.col = buttons.front().left;
  p.display.cursor.row = buttons.front().top;
  for (;;) {
    const int key = readKey(p);
    if (key == keys::kLeftButton) {
      awaitClickRelease(p);
      const MouseButtons at = mouseButtons(p);
      const int hit =
          lastButton(buttons, [&](const ListButton& b) { return b.contains(at.col, at.row); });
      if (hit != 0) return hit;
    } else if (key == keys::kEnter) {
      return 1;
    } else if (isLetterOrDigit(upperKey(key))) {
      const int hit =
          lastButton(buttons, [&](const ListButton& b) { return b.key == upperKey(key); });
      if (hit != 0) return hit;
    }
  }
}

void forgetMouseAndKeys(Platform& p) {
  flushKeys(p);
  for (const MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    takeReleaseCount(p, b);
  }
}

}  // namespace

void jumpButtonList(EngineContext& ctx) {
  EngineState& s = ctx.state;
  ctx.p.display.cursor.visible = false;
  uint8_t count = 0;
  if (!takeNumber(ctx, count)) return;
  if (count > kMaxButtons) {
    showMessage(ctx.p, "Error - Too many Buttons in List.");
    s.stopChapter = true;
    return;
  }
  // A list without buttons offers nothing to choose.
  if (count == 0) return;
  std::vector<ListButton> buttons;
  if (!readButtons(ctx, count, buttons) || s.stopChapter) return;
  const int chosen = chooseButton(ctx, buttons);
  forgetMouseAndKeys(ctx.p);
  for (int i = 0; i < chosen; ++i) {
    if (!readCommandLine(ctx)) {
      showMessage(ctx.p, "Error - Problem with Jump Button List.");
      s.stopChapter = true;
      return;
    }
  }
  runListJumpAction(ctx, s.currentLine);
}

}  // namespace lp
