// "#I": the include settings file.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"

namespace lp {

void runIncludeCommand(EngineContext&) {}

}  // namespace lp
