// "#G": stored screens from the screen file and ANSI pictures.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"

namespace lp {

void runStoredScreenCommand(EngineContext&) {}

}  // namespace lp
