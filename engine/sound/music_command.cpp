// "#P": plays the music file named by the rest of the line.
#include "engine/command_handlers.h"

#include "engine/engine_context.h"
#include "engine/state/engine_state.h"
#include "media/music.h"

namespace lp {

void runMusicCommand(EngineContext& ctx) {
  playMusicFile(ctx.p, ctx.state.currentLine);
}

}  // namespace lp
