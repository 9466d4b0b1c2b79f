// "#U" runs a program, "#Z" a DOS command.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"

namespace lp {

void runProgramCommand(EngineContext&) {}

void runDosShellCommand(EngineContext&) {}

}  // namespace lp
