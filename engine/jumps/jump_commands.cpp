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

void runJumpCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  // The arguments follow a comma; a "#J" line without one has none.
  const char sub = takeSubLetter(s, true);
  const std::string argument = s.currentLine;
  switch (sub) {
    case 'J':
      jumpToLabel(ctx, argument);
      break;
    case 'P':
      if (!argument.empty()) storeCut(s.returnMarker, argument, kReturnMarkerChars);
      jumpToReturnMarker(ctx);
      break;
    case 'L':
      pushAndJump(ctx, argument);
      break;
    case 'R':
      popAndJump(ctx);
      break;
    case 'E':
      storeCut(s.backMarker, argument, kBackMarkerChars);
      s.backMarkerSet = true;
      break;
    case 'F':
      // The run loop takes the chapter name from what is left of the line.
      s.chainPending = true;
      break;
    case 'S':
      startResume(ctx, argument);
      break;
    case 'X':
      if (!s.subroutineFile.empty()) writeReturnMarkerFile(ctx);
      break;
    case 'Z':
      clearReturnMarkerFile(ctx);
      break;
    case 'C':
      jumpOnTypedAnswer(ctx);
      break;
    case 'K':
      jumpOnKeyAnswer(ctx);
      break;
    case 'B':
      jumpButtonList(ctx);
      break;
    case 'M':
      jumpMenu(ctx);
      break;
    default:
      break;
  }
}

}  // namespace lp
