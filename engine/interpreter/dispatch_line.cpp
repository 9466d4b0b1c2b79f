// The line dispatcher: every chapter line by its first character.
#include "engine/command_handlers.h"
#include "engine/engine_context.h"
#include "engine/interpreter/command_table.h"
#include "engine/interpreter/interpreter.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_line.h"
#include "platform/input/input.h"
#include "platform/platform.h"

namespace lp {

namespace {

void handleMarkerLine(EngineState& s) {
  // The size test comes before substr(2), which throws on a line of one character. A bare "@P"
  // passes and stores an empty marker.
  if (!s.advancedCommands || s.currentLine.size() < 2) return;
  const std::string_view text = std::string_view(s.currentLine).substr(2);
  // "@Pintro" makes returnMarker "intro", cut to kReturnMarkerChars. A "@J" line matches neither
  // test and has no effect when it is run.
  if (s.currentLine[1] == 'P') storeCut(s.returnMarker, text, kReturnMarkerChars);
  if (s.currentLine[1] == 'F') storeCut(s.followOnFile, text, kFollowOnFileChars);
}

}  // namespace

void runCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  if (s.currentLine.size() < 2) {
    s.currentLine.clear();
    return;
  }
  const char letter = s.currentLine[1];
  // The handler gets only what follows the letter: "#JJ,intro" is looked up as 'J' and leaves
  // "J,intro", from which the handler takes its sub-letter.
  s.currentLine.erase(0, 2);
  const CommandEntry* entry = findCommand(ctx.commands, letter);
  // Tested before Virtual Mode, so an unknown or disabled command is skipped quietly, while an
  // enabled but refused one ends the chapter.
  if (entry == nullptr || !commandEnabled(s, entry->condition)) return;
  if (entry->refusedInVirtualMode && s.virtualMode) {
    refuseInVirtualMode(ctx);
    return;
  }
  entry->handler(ctx);
}

void dispatchLine(EngineContext& ctx) {
  EngineState& s = ctx.state;
  // Every line, so that a lesson that jumps or chains without end, and never
  // waits, can still be broken off.
  checkForBreak(ctx.p);
  if (s.currentLine.empty()) {
    s.cursorRow = static_cast<uint8_t>(s.cursorRow + 1);
    placeHardwareCursor(ctx);
    return;
  }
  switch (s.currentLine.front()) {
    case '#':
      runCommand(ctx);
      break;
    case ';':
      break;
    case '@':
      handleMarkerLine(s);
      break;
    case '&':
      break;
    case '%':
      // findMarker does not pass through here, so "%" lines that a jump skips over are not
      // counted.
      s.pageCount = static_cast<int16_t>(s.pageCount + 1);
      break;
    case '{':
      if (s.currentLine.size() >= 2 && s.currentLine[1] == 'V') startVoiceSetUp(ctx);
      break;
    default:
      writeTextLine(ctx);
      break;
  }
}

}  // namespace lp
