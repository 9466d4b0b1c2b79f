// The shared header records of multiple-choice and test files.
#include "quiz/files/record_headers.h"

#include <algorithm>

#include "quiz/screen/text_functions.h"

namespace lp {

// Maps the parsed fields of the two header records onto the shared header structures. The caller
// passes the author and start command separately, because each format keeps them in different
// fields. Texts are cut to their limits on the way, except the start command, which is copied
// whole.
bool isYesField(std::string_view field) {
  return field == "Y";
}

void takeFirstHeader(QuestionFileHeaders& out, const QuestionLines& a, const InformationLines& d,
                     std::string_view author, std::string_view startCommand) {
  FileDescription& desc = out.description;
  desc.title = a[0].substr(0, kTitleChars);
  desc.author = std::string(author.substr(0, kAuthorChars));
  for (size_t i = 0; i < 3; ++i) desc.resultMessages[i] = a[i + 1].substr(0, kResultMessageChars);
  // Continues after the three A lines: d[0] goes to index 3, message 4, and d[6] to index 9,
  // message 10.
  for (size_t i = 0; i < kInformationLines; ++i)
    desc.resultMessages[i + 3] = d[i].substr(0, kResultMessageChars);
  out.startCommand = std::string(startCommand);
}

void takeSecondHeader(QuestionFileHeaders& out, const QuestionLines& a, const InformationLines& d,
                      uint8_t flag) {
  for (size_t i = 0; i < kQuestionLines; ++i)
    out.opening.lines[i] = a[i].substr(0, kOpeningLineChars);
  // The four A lines hold indexes 0 to 3, so d[6] ends at index 10, the last opening line.
  for (size_t i = 0; i < kInformationLines; ++i)
    out.opening.lines[i + 4] = d[i].substr(0, kOpeningLineChars);
  out.reviewAllowed = flag != 0;
}

bool isReviewed(std::string_view label, const InformationLines& information) {
  return !isBlank(label) && std::any_of(information.begin(), information.end(),
                                        [](const std::string& line) { return !isBlank(line); });
}

}  // namespace lp
