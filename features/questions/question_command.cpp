// "#Q": questions, routed by their sub-letters: the script's own questions
// ("#QQ"), the multiple choice leading to markers ("#QM"), the quiz and test
// files ("#QT"), and the text files and printer ("#QR"). Whatever a question
// did, the text colours are those of before it and nothing of its line is
// left for the dispatcher.
#include "engine/answers/answers.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "features/feature_commands.h"
#include "features/questions/questions.h"
#include "features/quizzes/quizzes.h"

namespace lp {

namespace {

void runScriptQuestion(EngineContext& ctx) {
  switch (takeSubLetter(ctx.state, false)) {
    case 'B':
      askBoxedQuestion(ctx);
      break;
    case 'C':
      askTypedQuestion(ctx);
      break;
    case 'F':
      askWordLetterByLetter(ctx);
      break;
    case 'K':
      askKeyQuestion(ctx);
      break;
    case 'R':
      askRobotQuestion(ctx);
      break;
    default:
      break;
  }
}

void runChoiceQuestion(EngineContext& ctx) {
  switch (takeSubLetter(ctx.state, false)) {
    case 'A':
      askChoiceQuestion(ctx);
      break;
    case 'L':
      askChoiceQuestionAgain(ctx);
      break;
    case 'C':
      continueAfterChoiceQuestion(ctx);
      break;
    default:
      break;
  }
}

void runQuizOrTest(EngineContext& ctx) {
  switch (takeSubLetter(ctx.state, false)) {
    case 'Q':
      runMatchingQuiz(ctx);
      break;
    case 'T':
      runMultipleChoiceTest(ctx);
      break;
    default:
      break;
  }
}

constexpr SubCommand kQuestions[] = {
    {'Q', runScriptQuestion},
    {'M', runChoiceQuestion},
    {'T', runQuizOrTest},
    {'R', whenAdvanced<runNotesCommand>},
};

}  // namespace

std::span<const SubCommand> questionSubCommands() {
  return kQuestions;
}

void runQuestionCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const uint8_t fg = s.textFg;
  const uint8_t bg = s.textBg;
  runSubCommand(ctx, kQuestions, takeSubLetter(s, false));
  // Nothing of the line is left for the dispatcher, unless a branch asked for
  // another chapter file, whose name the run loop still has to read.
  if (!s.chainPending) s.currentLine.clear();
  setTextColours(ctx, fg, bg);
}

}  // namespace lp
