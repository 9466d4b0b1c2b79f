// The two header records that multiple-choice and test files share in
// meaning (their fields lie at different offsets).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "quiz/files/file_description.h"

namespace lp {

inline constexpr size_t kQuestionLines = 4;
inline constexpr size_t kInformationLines = 7;
inline constexpr size_t kRecordHeaderRecords = 2;

using QuestionLines = std::array<std::string, kQuestionLines>;
using InformationLines = std::array<std::string, kInformationLines>;

// Both headers as read, with the flags a multiple-choice or test file sets.
struct RecordFileHeaders {
  QuestionFileHeaders headers;
  QuestionFileFlags flags;  // voiceOn and fixedCount
};

// Only the one capital letter Y means yes: "y" and "Yes" leave the flag off.
bool isYesField(std::string_view field);

// Record 0: A1 the title, A2 to A4 and D1 to D7 the ten result messages.
void takeFirstHeader(QuestionFileHeaders& out, const QuestionLines& a, const InformationLines& d,
                     std::string_view author, std::string_view startCommand);
// Record 1: A1 to A4 and D1 to D7 the eleven opening lines, the flag byte reviewAllowed.
void takeSecondHeader(QuestionFileHeaders& out, const QuestionLines& a, const InformationLines& d,
                      uint8_t flag);

// Listed for review: a label that is not blank and some information line that is not.
bool isReviewed(std::string_view label, const InformationLines& information);

}  // namespace lp
