// Commands of the lesson features still to come ("#A"):
// the command table admits them under their conditions; they do nothing yet.
#include "engine/engine_context.h"
#include "features/feature_commands.h"

namespace lp {

void runDrawingCommand(EngineContext&) {}

}  // namespace lp
