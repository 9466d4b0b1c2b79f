// The parts of "#S" shared between its files.
#pragma once

namespace lp {

struct EngineContext;
struct ScreenRect;

// Two corners as two pairs, as given (not yet kept to the screen).
bool takeScreenRect(EngineContext& ctx, ScreenRect& rect);
// "#SK": the slots, Virtual Mode and the effects.
void runSlotCommand(EngineContext& ctx);

}  // namespace lp
