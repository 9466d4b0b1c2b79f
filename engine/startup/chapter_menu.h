// The chapter menu loop, entered after the first chapter has loaded a menu.
#pragma once

namespace lp {

struct EngineContext;

void showChapterMenu(EngineContext& ctx);

}  // namespace lp
