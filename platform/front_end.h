// The one interface between the programs and the outside world's screen,
// input, clock and sound. Two implementations: platform/terminal (ncursesw)
// and platform/headless (scripted input, snapshots, virtual clock).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/screen/text_screen.h"

namespace lp {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct InputEvent {
  enum class Kind {
    Key,        // code: the key reader's code 0..255 (from 128 up: an extended key)
    Char,       // code: a typed character as its code page 437 code 1..255
    MouseMove,  // col/row: the new cell; code: 128..131 for a movement in a direction, or 0
    MouseDown,  // button pressed at col/row
    MouseUp,    // button released at col/row
    Break,      // the user's break (Ctrl-Break, Ctrl-C)
  };
  Kind kind = Kind::Key;
  int code = 0;
  int col = 0;
  int row = 0;
  MouseButton button = MouseButton::Left;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Shows the physical screen and the hardware cursor.
  virtual void present(const TextScreen& screen, const Cursor& cursor) = 0;
  // Blocks until an input event arrives or the clock reaches deadlineMs (no
  // deadline: wait without limit). Returns nothing on time-out. A deadline at
  // or before now only looks whether input is waiting.
  virtual std::optional<InputEvent> waitInput(std::optional<int64_t> deadlineMs) = 0;
  // Milliseconds since the program started, on the front end's clock.
  virtual int64_t nowMs() = 0;
  // A plain delay: returns when the clock has reached ms. Input that arrives
  // meanwhile is kept for later.
  virtual void sleepUntil(int64_t ms) = 0;
  // True, once, when the user's break is pending, whether or not anything
  // reads input meanwhile (an endless jump never does). Asked between the
  // lines of a chapter, so it must cost next to nothing.
  virtual bool takeBreak() { return false; }
  // True when the screen should be presented before takeBreak is asked: a
  // front end that shows a chapter running without waits (the browser's,
  // once a frame) says so; the others show the screen at waits only.
  virtual bool frameDue() { return false; }
  // True once the user has closed the program's window: the program ends at
  // once as after a break, with no screen that waits for a key, and every
  // wait from then on ends in a break.
  virtual bool closed() const { return false; }
  // Drops keys typed ahead that the front end holds. Scripted input is not
  // typed ahead: a headless front end keeps its script.
  virtual void flushTypeAhead() = 0;
  virtual bool hasMouse() const = 0;
  // Seed for the program's random numbers: fixed when headless, so runs repeat.
  virtual uint32_t randomSeed() = 0;

  // The sound sink: the PC speaker and the console bell.
  virtual void toneOn(int freqHz) = 0;
  virtual void toneOff() = 0;
  virtual void bell() = 0;

  // Hands the terminal to a child program and takes it back.
  virtual void suspendForChild() = 0;
  virtual void resumeAfterChild() = 0;
};

}  // namespace lp
