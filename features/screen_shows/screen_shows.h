// The parts of "#S" shared between its files.
#pragma once

#include <span>

namespace lp {

struct EngineContext;
struct ScreenRect;
struct SubCommand;

// Two corners as two pairs, as given (not yet kept to the screen).
bool takeScreenRect(EngineContext& ctx, ScreenRect& rect);
// "#SK": the slots, Virtual Mode and the effects.
void runSlotCommand(EngineContext& ctx);
// Its operations ("#SK,S", "#SK,R"...), the rows runSlotCommand runs.
std::span<const SubCommand> slotSubCommands();

}  // namespace lp
