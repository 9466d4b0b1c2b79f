// "#N": the bell, the chime, the buzz, the warble and the click.
#include <string>

#include "common/timed_wait.h"
#include "engine/engine_context.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_commands.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/sound/speaker.h"

namespace lp {

namespace {

// Plays short sounds on the speaker. runNoiseCommand takes the first character off the line and
// looks it up in the table. A tone holds up the script for its whole length, because the wait
// stands between switching the speaker on and off; so the two tones of "C" follow each other, 250
// ms in all.
void tone(Platform& p, int freqHz, int ms) {
  toneOn(p, freqHz);
  delayMs(p, ms);
  toneOff(p);
}

}  // namespace

namespace {

constexpr SubCommand kNoises[] = {
    {'B', [](EngineContext& ctx) { soundBell(ctx.p); }},
    {'C',
     [](EngineContext& ctx) {
       tone(ctx.p, 800, 150);
       tone(ctx.p, 600, 100);
     }},
    {'D', [](EngineContext& ctx) { buzzTone(ctx.p); }},
    {'E', [](EngineContext& ctx) { warbleTone(ctx.p); }},
    {'K', [](EngineContext& ctx) { tone(ctx.p, 800, 2); }},
};

}  // namespace

std::span<const SubCommand> noiseSubCommands() {
  return kNoises;
}

void runNoiseCommand(EngineContext& ctx) {
  std::string& line = ctx.state.currentLine;
  if (line.empty()) return;
  const char sub = line.front();
  line.erase(0, 1);
  runSubCommand(ctx, kNoises, sub);
}

}  // namespace lp
