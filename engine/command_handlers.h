// The handlers of the command table that live outside the text commands,
// each in the file of its command family.
#pragma once

namespace lp {

struct EngineContext;

void runDrawingCommand(EngineContext& ctx);       // "#A"
void runBoxCommand(EngineContext& ctx);           // "#B"
void runDosCommandStore(EngineContext& ctx);      // "#F"
void runStoredScreenCommand(EngineContext& ctx);  // "#G"
void runHighlightCommand(EngineContext& ctx);     // "#H"
void runIncludeCommand(EngineContext& ctx);       // "#I"
void runJumpCommand(EngineContext& ctx);          // "#J"
void runMenuCommand(EngineContext& ctx);          // "#M"
void runMusicCommand(EngineContext& ctx);         // "#P"
void runQuestionCommand(EngineContext& ctx);      // "#Q"
void runScreenShowCommand(EngineContext& ctx);    // "#S"
void runProgramCommand(EngineContext& ctx);       // "#U"
void runMediaCommandLine(EngineContext& ctx);     // "#V"
void runPageEndCommand(EngineContext& ctx);       // "#W"
void runDosShellCommand(EngineContext& ctx);      // "#Z"
void runToolBarErase(EngineContext& ctx);         // "#ET"
// The one-time voice set-up started by a "{V" line.
void startVoiceSetUp(EngineContext& ctx);

}  // namespace lp
