// "{V" lines: the one-time voice set-up.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"

namespace lp {

void startVoiceSetUp(EngineContext&) {}

}  // namespace lp
