// The test mode's asking of one question: the learner types an answer, the
// model answer is shown and the answer judged by the question's keywords.
#pragma once

#include <string>

namespace lp {

struct Platform;

inline constexpr int kAnswerChars = 60;
inline constexpr int kAnswerCol = 10;
inline constexpr int kAnswerRow = 13;

// The help rows under the answer field: what to type, and the editor's keys.
void showAnswerHelp(Platform& p);

}  // namespace lp
