// What the lesson features hand the engine: their rows of the command table
// and what runs after the first chapter. The lesson player's main routine
// passes them down; the engine never includes this folder.
#pragma once

#include <span>

#include "engine/interpreter/command_table.h"

namespace lp {

struct EngineContext;

// The rows of the commands the lesson features run, one a command family.
std::span<const CommandEntry> featureCommands();

// After the first chapter: the chapter menu, when a "#M" loaded one.
void runAfterFirstChapter(EngineContext& ctx);

std::span<const SubCommand> drawingSubCommands();
std::span<const SubCommand> screenShowSubCommands();
void runDrawingCommand(EngineContext& ctx);  // "#A", features/drawing
void runBoxCommand(EngineContext& ctx);      // "#B", features/boxes
std::span<const SubCommand> boxSubCommands();
void runMenuCommand(EngineContext& ctx);      // "#M", features/chapter_menu
void runQuestionCommand(EngineContext& ctx);  // "#Q", features/questions
std::span<const SubCommand> questionSubCommands();
void runNotesCommand(EngineContext& ctx);       // "#QR", features/notes
void runScreenShowCommand(EngineContext& ctx);  // "#S", features/screen_shows

}  // namespace lp
