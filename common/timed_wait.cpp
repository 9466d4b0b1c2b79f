// The timed wait and the mouse-button and keyboard operations it is built from.
#include "common/timed_wait.h"

#include <deque>
#include <optional>

#include "platform/clock.h"
#include "platform/key_codes.h"
#include "platform/platform.h"

namespace lp {

namespace {

bool anyHeld(const MouseButtons& b) {
  return b.left || b.right || b.middle;
}

}  // namespace

MouseButtons readMouseButtons(Platform& p) {
  return mouseButtons(p);
}

void waitButtonsReleased(Platform& p) {
  while (anyHeld(mouseButtons(p))) pumpInput(p, std::nullopt);
  takeReleaseCount(p, MouseButton::Left);
  takeReleaseCount(p, MouseButton::Right);
}

void flushKeyboard(Platform& p) {
  flushKeys(p);
}

void waitTimed(Platform& p, int32_t ms) {
  // The wait is over once (ticks now - ticks at start) / 18.2 * 1000 exceeds
  // MS: the first tick past MS * 0.0182 ticks after the start.
  std::optional<int64_t> deadlineMs;
  if (ms > 0) {
    const uint32_t endTick =
        tickCount(p) + static_cast<uint32_t>(static_cast<int64_t>(ms) * 182 / 10000 + 1);
    deadlineMs = tickStartMs(endTick);
  }
  bool byButton = false;
  for (;;) {
    // The key reader reports mouse movement as codes too, but only a key or a
    // button ends the wait; everything queued is dropped at its end anyway.
    dropMouseMovement(p);
    if (anyHeld(mouseButtons(p))) {
      byButton = true;
      break;
    }
    if (!p.input.keys.empty()) break;
    if (!pumpInput(p, deadlineMs)) break;
  }
  if (byButton) waitButtonsReleased(p);
  flushKeyboard(p);
}

}  // namespace lp
