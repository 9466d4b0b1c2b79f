// The Utilities list of the navigation bar: the lesson's named utilities,
// each a media string.
#include <optional>
#include <string>

#include "engine/engine_context.h"
#include "engine/lesson_settings.h"
#include "engine/pages/page_end.h"
#include "platform/platform.h"
#include "platform/toolkit/saved_area.h"

namespace lp {

namespace {

// Until the media command can be reached from the lesson engine.
void runUtilityCommandStub(EngineContext&, std::string_view) {}

}  // namespace

void showUtilitiesMenu(EngineContext& ctx) {
  const LessonSettings& set = ctx.settings;
  Display& d = ctx.p.display;
  const bool saved = saveArea(d, 1, 1, kScreenCols, kScreenRows);
  const int count = std::min<int>(set.utilityCount, static_cast<int>(kUtilityEntries));
  std::optional<int> chosen;
  (void)count;
  if (saved) restoreArea(d);
  if (!chosen) return;
  runUtilityCommandStub(ctx, set.utilityCommands[static_cast<size_t>(*chosen - 1)]);
}

}  // namespace lp
