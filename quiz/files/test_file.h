// Test files (".TST"): records of 998 bytes. Record 0 and 1 are headers,
// record k + 1 is question k.
//
// | offset                 | field                                        |
// | 0, 61, 122, 183        | A1..A4, up to 60: the question's four lines  |
// | 244                    | B1, up to 60: the model answer               |
// | 305 + 21 i (i = 0..8)  | K1..K9, up to 20: the accepted keywords      |
// | 494                    | C, up to 40: the review label                |
// | 535 + 66 i (i = 0..6)  | D1..D7, up to 65: information lines          |
// | 997                    | flag byte                                    |
//
// Record 0: A1 title, A2..A4 and D1..D7 result messages, K1 author, K2 "Y"
// voiceOn, K3 "Y" fixedCount, B1 start command. Record 1: A1..A4 and D1..D7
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

inline constexpr size_t kTestRecordBytes = 998;
inline constexpr size_t kTestLineChars = 60;
inline constexpr size_t kKeywords = 9;
inline constexpr size_t kKeywordChars = 20;
inline constexpr size_t kTestLabelChars = 40;
inline constexpr size_t kTestInformationChars = 65;

struct TestRecord {
  QuestionLines a;                       // A1..A4
  std::string b1;                        // the model answer
  std::array<std::string, kKeywords> k;  // K1..K9
  std::string c;                         // the review label
  InformationLines d;                    // D1..D7
  uint8_t flag = 0;
};

std::optional<TestRecord> parseTestRecord(std::span<const uint8_t> bytes, size_t n);
std::optional<RecordFileHeaders> parseTestHeaders(std::span<const uint8_t> bytes);
// The record count minus the two headers (negative for a file too short for them).
int testQuestionCount(std::span<const uint8_t> bytes);
ReviewList testReviewList(std::span<const uint8_t> bytes);

// As the multiple-choice file's readers, with the test file's layout.
QuestionFileHeaders readTestHeaders(QuizContext& ctx, const QuestionFile& file);
TestRecord readTestQuestion(const QuestionFile& file, int k);
TestRecord readTestRecord(const QuestionFile& file, int recordNumber);

}  // namespace lp
