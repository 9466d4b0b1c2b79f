// The command table is assembled here, above both the engine and the
// features, so that neither layer has to include the one above it.
#include "apps/lessonplay/lesson_commands.h"

#include "engine/engine_context.h"
#include "features/feature_commands.h"

namespace lp {

CommandTable lessonCommandTable() {
  CommandTable table;
  for (const std::span<const CommandEntry> rows : {engineCommands(), featureCommands()}) {
    table.insert(table.end(), rows.begin(), rows.end());
  }
  return table;
}

void connectLessonFeatures(EngineContext& ctx) {
  ctx.afterFirstChapter = runAfterFirstChapter;
}

}  // namespace lp
