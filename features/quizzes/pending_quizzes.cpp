// The quiz and test files of "#QT": recognised, not played yet.
#include "engine/engine_context.h"
#include "features/quizzes/quizzes.h"

namespace lp {

void runMatchingQuiz(EngineContext&) {}
void runMultipleChoiceTest(EngineContext&) {}

}  // namespace lp
