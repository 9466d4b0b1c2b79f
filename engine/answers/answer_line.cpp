// The one place a learner's typed answer is read, so that every question
// asks for it the same way.
#include "common/typed_line.h"
#include "engine/answers/answers.h"

namespace lp {

std::string readAnswerLine(Platform& p, int maxLen) {
  return typeLine(p, maxLen);
}

}  // namespace lp
