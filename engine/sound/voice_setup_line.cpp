// "{V" lines: the one-time voice set-up.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"
#include "media/voice_setup.h"

namespace lp {

void startVoiceSetUp(EngineContext& ctx) {
  setUpVoice(ctx.p, ctx.voice);
}

}  // namespace lp
