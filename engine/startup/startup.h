// The lesson player's start-up: choosing and reading the configuration,
// running the lesson, the start screen and the program's normal end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lp {

struct EngineContext;
struct EngineState;
struct Display;

// Obtains, checks and reads the configuration file and sets the command-set
// flags. False when the program is to end (any message already shown).
bool chooseConfiguration(EngineContext& ctx);
// Reads the .CNF named NAME into the engine state. ERROR set when the
// program is to end; FORMATBYTE is the byte after the record.
void readConfiguration(EngineContext& ctx, const std::string& name, bool& error,
                       uint8_t& formatByte);
// The command-set flags the configuration's format byte selects.
void setCommandSetFlags(EngineState& s, uint8_t formatByte);
// The first chapter, then the chapter menu when the chapter loaded one.
void runLesson(EngineContext& ctx);
void showStartScreen(Display& d, std::string_view title, int fg, int bg);
// The normal end: the cursor shown, the start attribute back, the screen cleared.
void endProgram(EngineContext& ctx);

}  // namespace lp
