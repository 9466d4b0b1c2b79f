// The lesson player's command table and what runs after the first chapter,
// put together from the engine and the lesson features.
#pragma once

#include "engine/interpreter/command_table.h"

namespace lp {

struct EngineContext;

// The engine's own rows followed by the features' rows.
CommandTable lessonCommandTable();

// Hands the engine what the features run after the first chapter.
void connectLessonFeatures(EngineContext& ctx);

}  // namespace lp
