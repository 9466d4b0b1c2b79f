// Quiz files (".QIZ"): records of 103 bytes, two texts of up to 50 and a
// flag byte. Records 0 to 11 are headers, record 11 + k is question k.
//
// | record  | first text            | second text            | flag       |
// | 0       | title                 | author                 |            |
// | 1 .. 5  | result messages 1,3,..| result messages 2,4,.. | 1 voiceOn, 2 fixedCount, 3 noReview
// | | 6 .. 10 | opening lines 1,3,..9 | opening lines 2,4,..10 |            | | 11      | opening
// line 11       | start command          |            | | 12 ..   | question text         | answer
// text            |            |
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "quiz/files/file_description.h"

namespace lp {

struct QuizContext;
struct QuestionFile;

inline constexpr size_t kQuizRecordBytes = 103;
inline constexpr size_t kQuizTextChars = 50;
inline constexpr size_t kQuizHeaderRecords = 12;

struct QuizRecord {
  std::string first;   // the question text in a question record
  std::string second;  // the answer text
  uint8_t flag = 0;
};

struct QuizFileHeaders {
  QuestionFileHeaders headers;
  QuestionFileFlags flags;
};

// Record N, or nothing when the file does not hold all of it.
std::optional<QuizRecord> parseQuizRecord(std::span<const uint8_t> bytes, size_t n);
// The twelve header records, or nothing when the file is shorter.
std::optional<QuizFileHeaders> parseQuizHeaders(std::span<const uint8_t> bytes);
// The record count minus the twelve headers (negative for a file too short for them).
int quizQuestionCount(std::span<const uint8_t> bytes);

// The header read of a mode: the flags set, the voice set up when the file
// asks for it. A file shorter than its headers ends the program through the error screen.
QuestionFileHeaders readQuizHeaders(QuizContext& ctx, const QuestionFile& file);
// Question K (from 1); a record past the end ends the program through the error screen.
QuizRecord readQuizQuestion(const QuestionFile& file, int k);
// Every question's question text, cut to 60, in file order.
ListTable quizReviewList(const QuestionFile& file);

}  // namespace lp
