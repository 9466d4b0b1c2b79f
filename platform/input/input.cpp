// The key reader and the mouse state, fed one front-end event at a time.
#include "platform/input/input.h"

#include <algorithm>
#include <cstddef>

#include "platform/clock.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/termination.h"

namespace lp {

namespace {

// Turns front-end events into a queue of key codes and a mouse state, both kept in Platform's
// input. Events enter through pumpInput, which shows the screen, waits for one event and hands it
// to takeEvent to be queued, noted in the mouse state, or thrown as a break. The readers pump
// until the queue holds something, then take its front through takeKey. That runs deliverPress, so
// a button read as a key code does not count again when it is let go.
size_t buttonIndex(MouseButton button) {
  return static_cast<size_t>(button);
}

// The one rule that keeps a click from being counted twice: a button press
// read from the key reader is delivered, and its release belongs to it. A
// button still down is claimed (it reads as not held, and its release will
// not be counted); one let go already gives back the release it left counted.
void deliverPress(MouseState& m, const KeyPress& key) {
  if (key.kind != KeyPress::Kind::Mouse) return;
  MouseButton button = MouseButton::Left;
  if (key.code == keys::kLeftButton) {
    button = MouseButton::Left;
  } else if (key.code == keys::kRightButton) {
    button = MouseButton::Right;
  } else {
    return;
  }
  const size_t b = buttonIndex(button);
  // Read while still down: held goes false and claimed true, and the later release only clears the
  // claim. Let go before it was read: the release made the counter 1, and reading the press takes
  // it back to 0.
  if (m.held[b]) {
    m.held[b] = false;
    m.claimed[b] = true;
  } else if (m.releases[b] > 0) {
    // Guarded because takeReleaseCount may have cleared the counter before the press was read; it
    // must not fall below zero.
    --m.releases[b];
  }
}

KeyPress takeKey(InputState& in) {
  const KeyPress key = in.keys.front();
  in.keys.pop_front();
  deliverPress(in.mouse, key);
  return key;
}

void takeEvent(Platform& p, const InputEvent& e) {
  InputState& in = p.input;
  MouseState& m = in.mouse;
  switch (e.kind) {
    case InputEvent::Kind::Key:
      if (e.code >= 0 && e.code <= 255) {
        // Codes from 128 up are marked Extended here, while Char events stay Typed at any code, so
        // a typed 130 is not mistaken for a mouse movement.
        in.keys.push_back(
            {e.code < 128 ? KeyPress::Kind::Typed : KeyPress::Kind::Extended, e.code});
      }
      return;
    case InputEvent::Kind::Char:
      if (e.code > 0 && e.code <= 255) in.keys.push_back({KeyPress::Kind::Typed, e.code});
      return;
    case InputEvent::Kind::Break:
      throw Termination{Termination::Kind::Break, 255};
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
      break;
  }
  // Without a mouse driver the program never hears of the mouse.
  if (!m.present) return;
  // A position off the screen leaves the last cell in place, but the button part of the event
  // still counts.
  if (TextScreen::inside(e.col, e.row)) {
    m.col = e.col;
    m.row = e.row;
  }
  const size_t b = buttonIndex(e.button);
  if (b >= m.held.size()) return;
  switch (e.kind) {
    case InputEvent::Kind::MouseMove:
      // A move with code 0 changes only the position and queues nothing.
      if (keys::isMouseMovement(e.code)) in.keys.push_back({KeyPress::Kind::Mouse, e.code});
      break;
    case InputEvent::Kind::MouseDown:
      m.held[b] = true;
      m.claimed[b] = false;
      // The middle button queues no code, so it shows only in held and the release counter.
      if (e.button == MouseButton::Left)
        in.keys.push_back({KeyPress::Kind::Mouse, keys::kLeftButton});
      if (e.button == MouseButton::Right) {
        in.keys.push_back({KeyPress::Kind::Mouse, keys::kRightButton});
      }
      break;
    case InputEvent::Kind::MouseUp:
      if (m.claimed[b]) {
        m.claimed[b] = false;
      } else {
        m.held[b] = false;
        ++m.releases[b];
      }
      break;
    default:
      break;
  }
}

}  // namespace

bool pumpInput(Platform& p, std::optional<int64_t> deadlineMs) {
  presentScreen(p);
  const std::optional<InputEvent> e = p.frontEnd.waitInput(deadlineMs);
  if (!e) return false;
  takeEvent(p, *e);
  return true;
}

void checkForBreak(Platform& p) {
  if (p.frontEnd.frameDue()) presentScreen(p);
  if (p.frontEnd.takeBreak()) throw Termination{Termination::Kind::Break, 255};
}

bool keyPressed(Platform& p) {
  // The deadline is the present moment, so this never waits. It loops because an event may queue
  // no code, such as a button release, with a key still behind it.
  while (p.input.keys.empty()) {
    if (!pumpInput(p, nowMs(p))) return false;
  }
  return true;
}

KeyPress readKeyPress(Platform& p) {
  while (p.input.keys.empty()) pumpInput(p, std::nullopt);
  return takeKey(p.input);
}

int readKey(Platform& p) {
  return readKeyPress(p).code;
}

void dropMouseMovement(Platform& p) {
  // The kind is tested as well as the code, since typed characters share the codes 128 to 131.
  std::erase_if(p.input.keys, [](const KeyPress& k) {
    return k.kind == KeyPress::Kind::Mouse && keys::isMouseMovement(k.code);
  });
}

std::optional<int> readKeyUntil(Platform& p, int64_t deadlineMs) {
  while (p.input.keys.empty()) {
    // The deadline is a fixed time, so events that queue no code do not lengthen the wait. A key
    // already queued is returned even when the deadline has passed.
    if (!pumpInput(p, deadlineMs)) return std::nullopt;
  }
  return takeKey(p.input).code;
}

void flushKeys(Platform& p) {
  // Button codes dropped here do not pass through deliverPress, so held buttons and release
  // counters stay as they are.
  p.input.keys.clear();
  p.frontEnd.flushTypeAhead();
}

MouseButtons mouseButtons(Platform& p) {
  const MouseState& m = p.input.mouse;
  MouseButtons b;
  b.left = m.held[buttonIndex(MouseButton::Left)];
  b.right = m.held[buttonIndex(MouseButton::Right)];
  b.middle = m.held[buttonIndex(MouseButton::Middle)];
  b.col = m.col;
  b.row = m.row;
  return b;
}

void takeButtonPresses(Platform& p) {
  InputState& in = p.input;
  std::erase_if(in.keys, [&](const KeyPress& key) {
    const bool button = key.kind == KeyPress::Kind::Mouse && !keys::isMouseMovement(key.code);
    if (button) deliverPress(in.mouse, key);
    return button;
  });
  // Runs after the queue is cleared, for buttons with no code waiting, such as the middle one.
  // Those claimed above already read as not held and are skipped.
  for (size_t b = 0; b < in.mouse.held.size(); ++b) {
    if (!in.mouse.held[b]) continue;
    in.mouse.held[b] = false;
    in.mouse.claimed[b] = true;
  }
}

void awaitClickRelease(Platform& p) {
  const auto anyClaimed = [&] {
    const auto& c = p.input.mouse.claimed;
    return c[0] || c[1] || c[2];
  };
  while (anyClaimed()) pumpInput(p, std::nullopt);
}

int takeReleaseCount(Platform& p, MouseButton button) {
  const size_t b = buttonIndex(button);
  if (b >= p.input.mouse.releases.size()) return 0;
  const int count = p.input.mouse.releases[b];
  p.input.mouse.releases[b] = 0;
  return count;
}

void placeMouse(Platform& p, int col, int row) {
  p.input.mouse.col = std::clamp(col, 1, kScreenCols);
  p.input.mouse.row = std::clamp(row, 1, kScreenRows);
}

}  // namespace lp
