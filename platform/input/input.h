// Keyboard and mouse above the front end: the key reader with its codes
// (platform/key_codes.h), the mouse's position, held buttons and release
// counters.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/front_end.h"

namespace lp {

struct Platform;

// A click is one input. Once the press of a button has been read as a key
// code, its release belongs to that press: the button reads as not held, and
// its release is counted nowhere (see deliverPress in input.cpp).
struct MouseState {
  bool present = false;
  int col = 1, row = 1;
  std::array<bool, 3> held{};     // indexed by MouseButton; as waits see them
  std::array<int, 3> releases{};  // release counters, cleared when read
  std::array<bool, 3> claimed{};  // down, but the press was read as a key code
};

// One entry of the key reader. From 128 up its codes overlap (a typed "é" is
// 130, as is a mouse movement to the left), so each keeps what it came from;
// readers that follow the key reader's codes see only the code.
struct KeyPress {
  enum class Kind { Typed, Extended, Mouse };
  Kind kind = Kind::Typed;
  int code = 0;
  bool operator==(const KeyPress&) const = default;
};

struct InputState {
  std::deque<KeyPress> keys;  // waiting to be read
  MouseState mouse;
};

// Takes one event from the front end into the input state, waiting until
// deadlineMs at most (no deadline: without limit). Shows the screen first.
// False on time-out. A break event ends the program (Termination::Break).
bool pumpInput(Platform& p, std::optional<int64_t> deadlineMs);

// Ends the program as the user's break does (Termination::Break) when one is
// pending; reads no input otherwise.
void checkForBreak(Platform& p);

// True when a key code is waiting (looks at the front end without waiting).
bool keyPressed(Platform& p);
// Waits for and takes the next key code.
int readKey(Platform& p);
// The next key code, or nothing once the clock reaches deadlineMs.
std::optional<int> readKeyUntil(Platform& p, int64_t deadlineMs);
// Waits for and takes the next key with its kind.
KeyPress readKeyPress(Platform& p);
// Drops the mouse movements waiting; keys and buttons stay.
void dropMouseMovement(Platform& p);
// Drops every key code waiting, the ones the front end holds included.
void flushKeys(Platform& p);

struct MouseButtons {
  bool left = false, right = false, middle = false;
  int col = 1, row = 1;
};
MouseButtons mouseButtons(Platform& p);
// A wait that ended on a button takes its press, as reading its key code
// would: the button codes waiting are dropped and the buttons held claimed.
void takeButtonPresses(Platform& p);
// Waits until the buttons whose presses were read as key codes are let go;
// the pointer is then where they were let go.
void awaitClickRelease(Platform& p);
// Reads and clears the release counter of a button.
int takeReleaseCount(Platform& p, MouseButton button);
// Places the mouse pointer.
void placeMouse(Platform& p, int col, int row);

}  // namespace lp
