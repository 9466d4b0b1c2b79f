// The script commands around text output: cursor, erase, noises, delay, text
// variables and the "#L" line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/interpreter/command_table.h"

namespace lp {

struct EngineContext;

void runCursorCommand(EngineContext& ctx);        // "#C"
void runRowCommand(EngineContext& ctx);           // "#R"
void runTitleCommand(EngineContext& ctx);         // "#T"
void runLineCommand(EngineContext& ctx);          // "#L"
void runNoiseCommand(EngineContext& ctx);         // "#N"
void runCursorShowCommand(EngineContext& ctx);    // "#O"
void runDelayCommand(EngineContext& ctx);         // "#D"
void runTextVariableCommand(EngineContext& ctx);  // "#Y"
void runEraseCommand(EngineContext& ctx);         // "#E"
// The sub-letters of "#N", "#O" and "#E".
std::span<const SubCommand> noiseSubCommands();
std::span<const SubCommand> cursorShowSubCommands();
std::span<const SubCommand> eraseSubCommands();

// The seconds of a "#D" argument as whole milliseconds; an unreadable text counts as 0.
int32_t delayArgumentMs(std::string_view text);

}  // namespace lp
