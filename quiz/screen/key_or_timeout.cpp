// The wait for a key or a time-out, in pauses of 100 ms.
#include "quiz/screen/key_or_timeout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/clock.h"
#include "platform/key_codes.h"
#include "platform/platform.h"

namespace lp {

namespace {

constexpr int kPauseMs = 100;

// Mouse function 0 clears the button counters.
void resetMouse(Platform& p) {
  for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
    takeReleaseCount(p, b);
}

// Buttons already held when the wait began: the click that chose what led
// here. Their release belongs to that click, not to this wait.
using HeldButtons = std::array<bool, 3>;

bool buttonSeen(Platform& p, HeldButtons& carried) {
  MouseState& m = p.input.mouse;
  bool seen = false;
  for (size_t i = 0; i < m.held.size(); ++i) {
    if (carried[i]) {
      if (m.held[i]) continue;
      carried[i] = false;
      m.releases[i] = 0;
      continue;
    }
    if (m.held[i] || m.releases[i] > 0) seen = true;
  }
  return seen;
}

bool isButtonCode(const KeyPress& key) {
  return key.kind == KeyPress::Kind::Mouse &&
         (key.code == keys::kLeftButton || key.code == keys::kRightButton);
}

// One pause that ends at UNTILMS. Input arriving meanwhile is taken in, so
// the wait blocks instead of polling; once something that ends the wait has
// come, the rest of the pause is slept.
void pauseUntil(Platform& p, int64_t untilMs, HeldButtons& carried) {
  for (;;) {
    // Mouse movement reaches the key reader only while it waits for a key.
    dropMouseMovement(p);
    if (!p.input.keys.empty() || buttonSeen(p, carried)) {
      if (nowMs(p) < untilMs) {
        presentScreen(p);
        p.frontEnd.sleepUntil(untilMs);
      }
      return;
    }
    if (!pumpInput(p, untilMs)) return;
  }
}

}  // namespace

void waitForKeyOrTimeout(Platform& p, int timeoutMs) {
  resetMouse(p);
  HeldButtons carried = p.input.mouse.held;
  const int steps = timeoutMs / kPauseMs;
  const int64_t startMs = nowMs(p);
  for (int counter = 1; counter < steps; ++counter) {
    pauseUntil(p, startMs + static_cast<int64_t>(counter) * kPauseMs, carried);
    dropMouseMovement(p);
    const bool button = p.input.mouse.present && buttonSeen(p, carried);
    const bool key = !p.input.keys.empty();
    if (key) readKey(p);
    if (button) {
      // The press reached the key reader as a button code too: it belongs to this wait.
      std::erase_if(p.input.keys, isButtonCode);
      resetMouse(p);
    }
    if (key || button) return;
  }
}

}  // namespace lp
