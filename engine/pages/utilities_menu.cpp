// The Utilities list of the navigation bar: the lesson's named utilities,
// each a media string.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/engine_context.h"
#include "engine/lesson_settings.h"
#include "engine/pages/page_end.h"
#include "media/media_command.h"
#include "platform/platform.h"
#include "platform/toolkit/pick_list.h"

namespace lp {

namespace {

constexpr int kUtilityListWidth = 30;

}  // namespace

void showUtilitiesMenu(EngineContext& ctx) {
  const LessonSettings& set = ctx.settings;
  Display& d = ctx.p.display;
  const TextScreen savedScreen = d.out();
  const Cursor savedCursor = d.cursor;
  const auto restore = [&] {
    d.out() = savedScreen;
    d.cursor = savedCursor;
  };

  PickListOptions list;
  list.itemWidth = kUtilityListWidth;
  const int count = std::clamp(set.utilityCount, 0, static_cast<int>(kUtilityEntries));
  for (int i = 0; i < count; ++i) list.items.push_back(set.utilityNames[static_cast<size_t>(i)]);
  const std::optional<int> chosen = runPickList(ctx.p, list);
  restore();
  if (!chosen || *chosen < 1 || *chosen > count) return;
  MediaContext media{ctx.p, ctx.voice};
  runMediaString(media, set.utilityCommands[static_cast<size_t>(*chosen - 1)]);
  restore();
}

}  // namespace lp
