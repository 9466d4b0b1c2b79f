// Timed waits, the mouse-button and keyboard operations they are built from,
// and the three signal tones.
#pragma once

#include <cstdint>

#include "platform/input/input.h"

namespace lp {

struct Platform;

// Ends when MS milliseconds have passed (counted in 18.2 Hz ticks), a key is
// pressed or a mouse button is held; MS of 0 or less has no time limit. The
// key or button that ended it is dropped.
void waitTimed(Platform& p, int32_t ms);
MouseButtons readMouseButtons(Platform& p);
void waitButtonsReleased(Platform& p);
void flushKeyboard(Platform& p);

void warbleTone(Platform& p);
void buzzTone(Platform& p);
void chimeTone(Platform& p);

}  // namespace lp
