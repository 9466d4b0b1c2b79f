// Commands of the lesson features still to come ("#A"):
// the command table admits them under their conditions; they do nothing yet.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"

namespace lp {

void runDrawingCommand(EngineContext&) {}

}  // namespace lp
