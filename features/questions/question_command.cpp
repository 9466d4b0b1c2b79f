// "#Q": questions, routed by their sub-letters. The typed and key answers
// with branch blocks ("#QQ,C", "#QQ,K") are run here; the other kinds are
// not played yet and are passed over.
#include "engine/answers/answers.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "features/feature_commands.h"

namespace lp {

namespace {

void runScriptQuestion(EngineContext& ctx) {
  switch (takeSubLetter(ctx.state, false)) {
    case 'C':
      askTypedQuestion(ctx);
      break;
    case 'K':
      askKeyQuestion(ctx);
      break;
    default:  // "B", "F", "R": not played yet
      break;
  }
}

}  // namespace

void runQuestionCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const uint8_t fg = s.textFg;
  const uint8_t bg = s.textBg;
  switch (takeSubLetter(s, false)) {
    case 'Q':
      runScriptQuestion(ctx);
      break;
    case 'R':
      if (!s.advancedCommands) break;
      break;  // files and the printer: not played yet
    default:  // "M", "T": not played yet
      break;
  }
  // Nothing of the line is left for the dispatcher, unless a branch asked for
  // another chapter file, whose name the run loop still has to read.
  if (!s.chainPending) s.currentLine.clear();
  setTextColours(ctx, fg, bg);
}

}  // namespace lp
