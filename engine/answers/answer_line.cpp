// The one place a learner's typed answer is read, so that every question
// asks for it the same way.
#include "engine/answers/answers.h"
#include "platform/toolkit/line_input.h"

namespace lp {

std::string readAnswerLine(Platform& p, int maxLen) {
  return readLine(p, maxLen);
}

}  // namespace lp
