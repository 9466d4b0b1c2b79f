// How the test mode judges a typed answer against a question's keywords.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lp {

// Correct when some keyword that is not empty, its spaces removed, occurs in
// the typed text with its spaces removed and its letters a to z in capitals.
// Keywords keep their letter case, so one stored in small letters never matches.
bool isAnswerCorrect(std::string_view typed, std::span<const std::string> keywords);

}  // namespace lp
