// The quiz and test files a lesson runs: "#QT,Q" matching quizzes (.LNQ),
// "#QT,T" multiple-choice tests (.LNT), and the results screen both end on.
#pragma once

#include <array>
#include <string>

namespace lp {

struct EngineContext;

inline constexpr size_t kGradeTexts = 12;
using GradeTexts = std::array<std::string, kGradeTexts>;

// «#QT,Q,name» and «#QT,T,name», with currentLine holding the name.
void runMatchingQuiz(EngineContext& ctx);
void runMultipleChoiceTest(EngineContext& ctx);

}  // namespace lp
