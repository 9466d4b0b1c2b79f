// The box above each mode's menu that names the mode, the file's title and
// author and the number of questions.
#pragma once

#include <string_view>

namespace lp {

struct Platform;

inline constexpr std::string_view kQuizModeName = "The Quiz";
inline constexpr std::string_view kChoiceModeName = "The Multiple Choice Quiz";
inline constexpr std::string_view kTestModeName = "The Test";

// With an author: the mode, the title in capitals, "created by" and the
// author; without one: only the count.
void showFileInfoBox(Platform& p, std::string_view modeName, std::string_view title,
                     std::string_view author, int questionCount, bool authorPresent);

}  // namespace lp
