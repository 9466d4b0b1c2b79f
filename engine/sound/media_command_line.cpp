// "#V": a media string handed to the media command.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"

namespace lp {

void runMediaCommandLine(EngineContext&) {}

}  // namespace lp
