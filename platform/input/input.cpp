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

size_t buttonIndex(MouseButton button) {
  return static_cast<size_t>(button);
}

void takeEvent(Platform& p, const InputEvent& e) {
  InputState& in = p.input;
  MouseState& m = in.mouse;
  switch (e.kind) {
    case InputEvent::Kind::Key:
      if (e.code >= 0 && e.code <= 255) {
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
  if (TextScreen::inside(e.col, e.row)) {
    m.col = e.col;
    m.row = e.row;
  }
  const size_t b = buttonIndex(e.button);
  if (b >= m.held.size()) return;
  switch (e.kind) {
    case InputEvent::Kind::MouseMove:
      if (keys::isMouseMovement(e.code)) in.keys.push_back({KeyPress::Kind::Mouse, e.code});
      break;
    case InputEvent::Kind::MouseDown:
      m.held[b] = true;
      if (e.button == MouseButton::Left)
        in.keys.push_back({KeyPress::Kind::Mouse, keys::kLeftButton});
      if (e.button == MouseButton::Right) {
        in.keys.push_back({KeyPress::Kind::Mouse, keys::kRightButton});
      }
      break;
    case InputEvent::Kind::MouseUp:
      m.held[b] = false;
      ++m.releases[b];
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

bool keyPressed(Platform& p) {
  while (p.input.keys.empty()) {
    if (!pumpInput(p, nowMs(p))) return false;
  }
  return true;
}

KeyPress readKeyPress(Platform& p) {
  while (p.input.keys.empty()) pumpInput(p, std::nullopt);
  const KeyPress key = p.input.keys.front();
  p.input.keys.pop_front();
  return key;
}

int readKey(Platform& p) {
  return readKeyPress(p).code;
}

void dropMouseMovement(Platform& p) {
  std::erase_if(p.input.keys, [](const KeyPress& k) {
    return k.kind == KeyPress::Kind::Mouse && keys::isMouseMovement(k.code);
  });
}

std::optional<int> readKeyUntil(Platform& p, int64_t deadlineMs) {
  while (p.input.keys.empty()) {
    if (!pumpInput(p, deadlineMs)) return std::nullopt;
  }
  const int code = p.input.keys.front().code;
  p.input.keys.pop_front();
  return code;
}

void flushKeys(Platform& p) {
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
