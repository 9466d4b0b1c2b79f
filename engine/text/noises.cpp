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

void tone(Platform& p, int freqHz, int ms) {
  toneOn(p, freqHz);
  delayMs(p, ms);
  toneOff(p);
}

}  // namespace

void runNoiseCommand(EngineContext& ctx) {
  std::string& line = ctx.state.currentLine;
  if (line.empty()) return;
  const char sub = line.front();
  line.erase(0, 1);
  Platform& p = ctx.p;
  switch (sub) {
    case 'B':
      soundBell(p);
      break;
    case 'C':
      tone(p, 800, 150);
      tone(p, 600, 100);
      break;
    case 'D':
      buzzTone(p);
      break;
    case 'E':
      warbleTone(p);
      break;
    case 'K':
      tone(p, 800, 2);
      break;
    default:
      break;
  }
}

}  // namespace lp
