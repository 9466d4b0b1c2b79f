// The handlers of the engine's command rows that live outside the text
// commands, each in the file of its command family.
#pragma once

#include <span>

#include "engine/interpreter/command_table.h"

namespace lp {

struct EngineContext;

void runDosCommandStore(EngineContext& ctx);      // "#F"
void runStoredScreenCommand(EngineContext& ctx);  // "#G"
void runHighlightCommand(EngineContext& ctx);     // "#H"
std::span<const SubCommand> storedScreenSubCommands();
std::span<const SubCommand> highlightSubCommands();
void runIncludeCommand(EngineContext& ctx);     // "#I"
void runJumpCommand(EngineContext& ctx);        // "#J"
std::span<const SubCommand> jumpSubCommands();  // its sub-letters
void runMusicCommand(EngineContext& ctx);       // "#P"
void runProgramCommand(EngineContext& ctx);     // "#U"
void runMediaCommandLine(EngineContext& ctx);   // "#V"
void runPageEndCommand(EngineContext& ctx);     // "#W"
void runDosShellCommand(EngineContext& ctx);    // "#Z"
void runToolBarErase(EngineContext& ctx);       // "#ET"
// The one-time voice set-up started by a "{V" line.
void startVoiceSetUp(EngineContext& ctx);

}  // namespace lp
