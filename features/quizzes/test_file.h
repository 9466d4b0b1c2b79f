// The multiple-choice test file (.LNT): a signature, the title, the type,
// an optional intro hint, question records opened by "Q", a terminator
// byte and twelve grade texts. Texts are counted (a length byte, then the
// characters, padded).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "features/quizzes/quizzes.h"

namespace lp {

inline constexpr uint8_t kTestSignature[4] = {0x03, 0x54, 0x53, 0x54};  // "TST"
inline constexpr uint8_t kQuestionMark = 0x51;                          // "Q"
inline constexpr size_t kTestLineChars = 70;
inline constexpr size_t kMaxHintLines = 16;
inline constexpr size_t kMaxQuestionLines = 8;
inline constexpr size_t kMaxTestChoices = 6;
inline constexpr size_t kMaxTestQuestions = 10;

struct TestHint {
  uint8_t width = 0;
  std::vector<std::string> lines;  // at most kMaxHintLines
};

struct TestQuestion {
  std::vector<std::string> questionLines;  // at most kMaxQuestionLines
  std::vector<std::string> choices;        // 1 to kMaxTestChoices, the correct one first
  std::optional<TestHint> hint;
};

struct TestFile {
  std::string quizTitle;
  uint8_t quizType = 1;  // 1 practice, 2 two tries, 3 one try
  std::optional<TestHint> introHint;
  std::vector<TestQuestion> questions;
  GradeTexts gradeTexts;
};

enum class TestFileStatus {
  Ok,
  NotTestFile,       // 3 bytes or fewer, or another signature
  TooManyQuestions,  // more than kMaxTestQuestions question records
  Damaged,           // the questions before the damage are held
};

struct TestFileParse {
  TestFileStatus status = TestFileStatus::Ok;
  TestFile test;
  size_t questionRecords = 0;  // as many as the file opens with "Q", damaged one included
};

TestFileParse parseTestFile(std::span<const uint8_t> bytes);

}  // namespace lp
