// The lesson features' rows of the command table as data: letter, command
// set, Virtual Mode refusal, handler.
#include "features/feature_commands.h"

#include <array>

#include "engine/engine_context.h"
#include "engine/state/engine_state.h"
#include "features/chapter_menu/chapter_menu.h"

namespace lp {

namespace {

using C = CommandCondition;
constexpr bool kRefused = kRefusedInVirtualMode;
constexpr bool kAllowed = kAllowedInVirtualMode;

constexpr std::array<CommandEntry, 5> kCommands = {{
    {'A', C::NotWhenReduced, kAllowed, runDrawingCommand, drawingSubCommands},
    {'B', C::Always, kAllowed, runBoxCommand, boxSubCommands},
    {'M', C::Always, kRefused, runMenuCommand},
    {'Q', C::NotWhenReduced, kRefused, runQuestionCommand, questionSubCommands},
    {'S', C::NotWhenReduced, kAllowed, runScreenShowCommand, screenShowSubCommands},
}};

}  // namespace

std::span<const CommandEntry> featureCommands() {
  return kCommands;
}

void runAfterFirstChapter(EngineContext& ctx) {
  if (ctx.state.menuLoaded) showChapterMenu(ctx);
}

}  // namespace lp
