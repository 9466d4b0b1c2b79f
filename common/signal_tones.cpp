// The three signal tones on the PC speaker, for right and wrong answers.
#include "common/timed_wait.h"
#include "platform/clock.h"
#include "platform/platform.h"

namespace lp {

void warbleTone(Platform& p) {
  for (int i = 0; i < 10; ++i) {
    toneOn(p, 300 + p.random.below(200));
    delayMs(p, 80);
    toneOff(p);
    delayMs(p, 50);
  }
}

void buzzTone(Platform& p) {
  for (int i = 0; i < 40; ++i) {
    toneOn(p, 200);
    delayMs(p, 2);
    toneOff(p);
    delayMs(p, 20);
  }
}

void chimeTone(Platform& p) {
  delayMs(p, 50);
  toneOn(p, 800);
  delayMs(p, 150);
  toneOn(p, 600);
  delayMs(p, 100);
  toneOff(p);
}

}  // namespace lp
