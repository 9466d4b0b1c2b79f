// The wait for a key or a time-out, in pauses of 100 ms.
#include "quiz/screen/key_or_timeout.h"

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

bool buttonSeen(const Platform& p) {
  const MouseState& m = p.input.mouse;
  for (size_t i = 0; i < m.held.size(); ++i)
    if (m.held[i] || m.releases[i] > 0) return true;
  return false;
}

// One pause that ends at UNTILMS. Input arriving meanwhile is taken in, so
// the wait blocks instead of polling; once something that ends the wait has
// come, the rest of the pause is slept.
void pauseUntil(Platform& p, int64_t untilMs) {
  for (;;) {
    // Mouse movement reaches the key reader only while it waits for a key.
    dropMouseMovement(p);
    if (!p.input.keys.empty() || buttonSeen(p)) {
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
  const int steps = timeoutMs / kPauseMs;
  const int64_t startMs = nowMs(p);
  for (int counter = 1; counter < steps; ++counter) {
    pauseUntil(p, startMs + static_cast<int64_t>(counter) * kPauseMs);
    dropMouseMovement(p);
    const bool button = p.input.mouse.present && buttonSeen(p);
    const bool key = !p.input.keys.empty();
    if (key) readKey(p);
    if (button) {
      // The press belongs to this wait, with its key code and its release.
      takeButtonPresses(p);
      resetMouse(p);
    }
    if (key || button) return;
  }
}

}  // namespace lp
