// "#V": the line handed to the media command, so it is always a voice request.
#include "engine/command_handlers.h"

#include <string>

#include "engine/engine_context.h"
#include "engine/state/engine_state.h"
#include "media/media_command.h"

namespace lp {

void runMediaCommandLine(EngineContext& ctx) {
  EngineState& s = ctx.state;
  storeCut(s.currentLine, "#V" + s.currentLine, kLineChars);
  MediaContext media{ctx.p, ctx.voice};
  runMediaString(media, s.currentLine);
}

}  // namespace lp
