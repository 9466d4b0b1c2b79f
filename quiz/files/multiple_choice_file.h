// Multiple-choice files (".MLT"): records of 1053 bytes. Record 0 and 1 are
// headers, record k + 1 is question k.
//
// | offset                  | field                                             |
// | 0, 61, 122, 183         | A1..A4, up to 60: the question's four lines       |
// | 244, 305, 366, 427, 488 | B1..B5, up to 60: the correct answer, four wrong  |
// | 549                     | C, up to 40: the review label                     |
// | 590 + 66 i (i = 0..6)   | D1..D7, up to 65: information lines               |
// | 1052                    | flag byte                                         |
//
// Record 0: A1 title, A2..A4 and D1..D7 result messages, B1 author, B2 "Y"
// voiceOn, B3 "Y" fixedCount, B4 start command. Record 1: A1..A4 and D1..D7
// opening lines, flag byte reviewAllowed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "quiz/files/file_description.h"
#include "quiz/files/record_headers.h"

namespace lp {

struct QuizContext;
struct QuestionFile;

inline constexpr size_t kChoiceRecordBytes = 1053;
inline constexpr size_t kChoiceLineChars = 60;
inline constexpr size_t kChoiceAnswers = 5;
inline constexpr size_t kLabelChars = 40;
inline constexpr size_t kInformationChars = 65;

struct ChoiceRecord {
  QuestionLines a;                            // A1..A4
  std::array<std::string, kChoiceAnswers> b;  // B1 correct, B2..B5 wrong
  std::string c;                              // the review label
  InformationLines d;                         // D1..D7
  uint8_t flag = 0;
};

std::optional<ChoiceRecord> parseChoiceRecord(std::span<const uint8_t> bytes, size_t n);
std::optional<RecordFileHeaders> parseChoiceHeaders(std::span<const uint8_t> bytes);
// The record count minus the two headers (negative for a file too short for them).
int choiceQuestionCount(std::span<const uint8_t> bytes);
ReviewList choiceReviewList(std::span<const uint8_t> bytes);

// The mode's header read: voiceOn and fixedCount set, the voice set up when
// the file asks for it; a file shorter than its headers ends the program
// through the error screen.
QuestionFileHeaders readChoiceHeaders(QuizContext& ctx, const QuestionFile& file);
// Question K (from 1) is record K + 1.
ChoiceRecord readChoiceQuestion(const QuestionFile& file, int k);
// A record by its number, as the review list keeps it.
ChoiceRecord readChoiceRecord(const QuestionFile& file, int recordNumber);

}  // namespace lp
