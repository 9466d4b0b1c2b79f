// "#H": arrows, lines and highlights.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"

namespace lp {

void runHighlightCommand(EngineContext&) {}

}  // namespace lp
