// Time, from the front end's clock (real or virtual): nobody above the
// platform reads a clock of its own.
#pragma once

#include <cstdint>

namespace lp {

struct Platform;

int64_t nowMs(Platform& p);
// The BIOS tick count: 18.2 ticks a second since the program started.
uint32_t tickCount(Platform& p);
// The first moment at which the tick count has reached TICK.
int64_t tickStartMs(uint32_t tick);
// A plain delay. Shows the screen first; traced as a pause when the speaker is silent.
void delayMs(Platform& p, int ms);

}  // namespace lp
