// The PC speaker over the audio output and the front end's sound sink, with
// the trace of each tone.
#include "platform/sound/speaker.h"

#include <string>

#include "platform/audio/audio_output.h"
#include "platform/clock.h"
#include "platform/platform.h"

namespace lp {

void toneOn(Platform& p, int freqHz) {
  // The timer cannot be programmed for no frequency at all: treat it as silence.
  if (freqHz <= 0) {
    toneOff(p);
    return;
  }
  SpeakerState& s = p.speaker;
  if (s.on && s.freqHz == freqHz) return;
  if (s.on) toneOff(p);
  s.on = true;
  s.freqHz = freqHz;
  s.sinceMs = nowMs(p);
  if (p.audio.output != nullptr) p.audio.output->speakerTone(freqHz, s.sinceMs);
  p.frontEnd.toneOn(freqHz);
}

void toneOff(Platform& p) {
  SpeakerState& s = p.speaker;
  if (!s.on) return;
  const int64_t lastedMs = nowMs(p) - s.sinceMs;
  p.trace.line("tone " + std::to_string(s.freqHz) + " " + std::to_string(lastedMs));
  s.on = false;
  if (p.audio.output != nullptr) p.audio.output->speakerSilent(s.sinceMs + lastedMs);
  p.frontEnd.toneOff();
}

void soundBell(Platform& p) {
  p.trace.line("bell");
  p.frontEnd.bell();
}

void playToneSteps(Platform& p, std::span<const ToneStep> steps) {
  int64_t dueMs = nowMs(p);
  for (const ToneStep& step : steps) {
    if (step.freqHz > 0) {
      toneOn(p, step.freqHz);
    } else {
      toneOff(p);
    }
    dueMs += step.lengthMs;
    delayMs(p, static_cast<int>(dueMs - nowMs(p)));
  }
  toneOff(p);
}

}  // namespace lp
