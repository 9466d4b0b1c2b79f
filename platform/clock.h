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

// The pauses of one timed sequence (an effect, a slide, a scroll): each ends
// at a deadline counted from the sequence's start, so that lateness in one
// pause is taken out of the next and never adds up. The screen is shown once
// per pause, with everything drawn since the last one.
class PacedPauses {
 public:
  explicit PacedPauses(Platform& p);
  // Shows the screen and waits until the written pauses so far have passed
  // since the start; traced as a pause when the speaker is silent.
  void pause(int ms);
  // The sum of the pauses so far.
  int64_t writtenMs() const { return dueMs_ - startMs_; }

 private:
  Platform& p_;
  int64_t startMs_;
  int64_t dueMs_;
};

}  // namespace lp
