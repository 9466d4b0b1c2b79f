// The lesson player's start-up: choosing and reading the configuration,
// running the lesson, the start screen and the program's normal end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/configuration.h"
#include "platform/termination.h"

namespace lp {

struct EngineContext;
struct EngineState;
struct Display;
struct DosFiles;
struct FileBytes;

// Why a configuration cannot start the lesson: the message box's text and the
// line on standard error, or for a file that cannot be read as expected the
// run-time error instead of the message. Empty when the lesson can start.
struct StartProblem {
  std::string message;
  FailureReport failure;
  int runTimeError = 0;
  bool empty() const { return failure.empty(); }
};

// The configuration file GIVEN stands for: the name as it is, or with ".cnf"
// put on when it has another extension. PROBLEM is set when there is no such
// file, and names what GIVEN is when it exists but is no configuration.
std::string findConfiguration(const DosFiles& files, const std::string& given,
                              StartProblem& problem);
// The problem of a configuration file NAME read as FILE; PARSE holds the record.
StartProblem checkConfigurationBytes(const std::string& name, const FileBytes& file,
                                     ConfigParse& parse);
// Both for a name given on the command line, judged before anything is shown.
FailureReport configurationStartFailure(const DosFiles& files, const std::string& given);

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
