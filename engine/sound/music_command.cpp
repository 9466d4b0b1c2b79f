// "#P": a music file.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"

namespace lp {

void runMusicCommand(EngineContext&) {}

}  // namespace lp
