// The PC speaker: tone on at a frequency, tone off. Each tone is traced with
// its frequency and length when it ends; a plain delay with the speaker
// silent is traced as a pause.
#pragma once

#include <cstdint>

namespace lp {

struct Platform;

struct SpeakerState {
  bool on = false;
  int freqHz = 0;
  int64_t sinceMs = 0;
};

void toneOn(Platform& p, int freqHz);
void toneOff(Platform& p);
void soundBell(Platform& p);

}  // namespace lp
