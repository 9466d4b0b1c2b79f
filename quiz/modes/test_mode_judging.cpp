// The test mode's keyword judging.
#include "quiz/modes/test_mode_judging.h"

#include "quiz/screen/text_functions.h"

namespace lp {

// Squeezes the spaces out of both texts and searches for each keyword inside the answer, so a
// longer answer that contains one still counts.
bool isAnswerCorrect(std::string_view typed, std::span<const std::string> keywords) {
  const std::string answer = upperCase(removeSpaces(typed));
  for (const std::string& keyword : keywords) {
    const std::string key = removeSpaces(keyword);
    // An empty key would be found in every answer, so blank keywords are skipped.
    if (!key.empty() && answer.find(key) != std::string::npos) return true;
  }
  return false;
}

}  // namespace lp
