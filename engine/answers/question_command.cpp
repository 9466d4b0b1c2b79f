// "#Q": questions, routed by their sub-letters.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"

namespace lp {

void runQuestionCommand(EngineContext&) {}

}  // namespace lp
