// The entry points of the quiz player's three modes, each given the question
// file's full name (with its extension); each returns when the learner
// leaves the mode's menu.
//
// Until a mode lands, quiz/modes/mode_stubs.cpp holds a stub of it: the
// engineer of the mode deletes that stub (one small function) when the
// mode's own file defines it.
#pragma once

#include <string>

namespace lp {

struct QuizContext;

void runQuizMode(QuizContext& ctx, const std::string& fileName);
void runMultipleChoiceMode(QuizContext& ctx, const std::string& fileName);
void runTestMode(QuizContext& ctx, const std::string& fileName);

}  // namespace lp
