// "#J": jumps, markers and jump menus.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"

namespace lp {

void runJumpCommand(EngineContext&) {}

}  // namespace lp
