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

constexpr SubCommand kScriptQuestions[] = {
    {'B', askBoxedQuestion}, {'C', askTypedQuestion}, {'F', askWordLetterByLetter},
    {'K', askKeyQuestion},   {'R', askRobotQuestion},
};

constexpr SubCommand kChoiceQuestions[] = {
    {'A', askChoiceQuestion},
    {'L', askChoiceQuestionAgain},
    {'C', continueAfterChoiceQuestion},
};

constexpr SubCommand kQuizzesAndTests[] = {
    {'Q', runMatchingQuiz},
    {'T', runMultipleChoiceTest},
};

template <const auto& rows>
void runRows(EngineContext& ctx) {
  runSubCommand(ctx, rows, takeSubLetter(ctx.state, false));
}

using C = CommandCondition;

constexpr SubCommand kQuestions[] = {
    {'Q', runRows<kScriptQuestions>, C::Always, rowsOf<kScriptQuestions>},
    {'M', runRows<kChoiceQuestions>, C::Always, rowsOf<kChoiceQuestions>},
    {'T', runRows<kQuizzesAndTests>, C::Always, rowsOf<kQuizzesAndTests>},
    {'R', runNotesCommand, C::OnlyAdvanced},
};

}  // namespace

std::span<const SubCommand> questionSubCommands() {
  return kQuestions;
}

void runQuestionCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  runSubCommandKeepingColours(ctx, kQuestions, takeSubLetter(s, false));
  // Nothing of the line is left for the dispatcher, unless a branch asked for
  // another chapter file, whose name the run loop still has to read.
  if (!s.chainPending) s.currentLine.clear();
}

}  // namespace lp
