// The PC speaker: tone on at a frequency, tone off. Each tone is traced with
// its frequency and length when it ends; a plain delay with the speaker
// silent is traced as a pause.
#pragma once

#include <cstdint>
#include <span>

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

// One step of a tone sequence: a tone of freqHz (0: silence) for lengthMs.
struct ToneStep {
  int freqHz = 0;
  int lengthMs = 0;

  bool operator==(const ToneStep&) const = default;
};

// Plays STEPS against the time the first one starts, so that the lateness of
// one wait is taken off the next instead of adding up: a sequence keeps its
// total length. Returns with the speaker off; no key is looked at.
void playToneSteps(Platform& p, std::span<const ToneStep> steps);

}  // namespace lp
