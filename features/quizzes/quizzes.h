// The quiz and test files a lesson runs: "#QT,Q" matching quizzes (.LNQ),
// "#QT,T" multiple-choice tests (.LNT), and the results screen both end on.
#pragma once

#include <array>
#include <string>

namespace lp {

struct EngineContext;
struct TestHint;

inline constexpr size_t kGradeTexts = 12;
using GradeTexts = std::array<std::string, kGradeTexts>;

// «#QT,Q,name» and «#QT,T,name», with currentLine holding the name.
void runMatchingQuiz(EngineContext& ctx);
void runMultipleChoiceTest(EngineContext& ctx);

// The score of ASKED questions with WRONG of them wrong, 0 to 10, halves
// upward; 0 when nothing was asked.
int resultScore(int asked, int wrong);
// The results screen: the score bar and the two grade texts the score
// chooses; it waits for a key, a button or 50 seconds, and stays shown.
void showResults(EngineContext& ctx, int asked, int wrong, const GradeTexts& gradeTexts);
// A hint of a test in its pop-up, until a key or a mouse button.
void showHintBox(EngineContext& ctx, const TestHint& hint);

}  // namespace lp
