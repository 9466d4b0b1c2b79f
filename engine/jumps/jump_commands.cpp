// "#J": jumps to labels and return markers, the jump-back stack, back
// markers, the chain to another chapter file, the resume file, and the
// choice-driven jumps of the answers family.
#include <string>

#include "engine/answers/answers.h"
#include "engine/command_handlers.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/jumps/markers.h"
#include "engine/state/engine_state.h"

namespace lp {

namespace {

// The arguments of a jump: the rest of the line after the sub-letter's comma.
std::string jumpArgument(const EngineContext& ctx) {
  return ctx.state.currentLine;
}

constexpr SubCommand kJumps[] = {
    {'J', [](EngineContext& ctx) { jumpToLabel(ctx, jumpArgument(ctx)); }},
    {'P',
     [](EngineContext& ctx) {
       const std::string argument = jumpArgument(ctx);
       if (!argument.empty()) storeCut(ctx.state.returnMarker, argument, kReturnMarkerChars);
       jumpToReturnMarker(ctx);
     }},
    {'L', [](EngineContext& ctx) { pushAndJump(ctx, jumpArgument(ctx)); }},
    {'R', popAndJump},
    {'E',
     [](EngineContext& ctx) {
       storeCut(ctx.state.backMarker, jumpArgument(ctx), kBackMarkerChars);
       ctx.state.backMarkerSet = true;
     }},
    // The run loop takes the chapter name from what is left of the line.
    {'F', [](EngineContext& ctx) { ctx.state.chainPending = true; }},
    {'S', [](EngineContext& ctx) { startResume(ctx, jumpArgument(ctx)); }},
    {'X',
     [](EngineContext& ctx) {
       if (!ctx.state.subroutineFile.empty()) writeReturnMarkerFile(ctx);
     }},
    {'Z', clearReturnMarkerFile},
    {'C', jumpOnTypedAnswer},
    {'K', jumpOnKeyAnswer},
    {'B', jumpButtonList},
    {'M', jumpMenu},
};

}  // namespace

std::span<const SubCommand> jumpSubCommands() {
  return kJumps;
}

void runJumpCommand(EngineContext& ctx) {
  // The arguments follow a comma; a "#J" line without one has none.
  runSubCommand(ctx, kJumps, takeSubLetter(ctx.state, true));
}

}  // namespace lp
