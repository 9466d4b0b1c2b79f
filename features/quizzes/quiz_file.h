// The matching quiz file (.LNQ): a signature, the quiz's settings and
// instructions, its pairs of left and right items, and twelve grade texts.
// Texts are counted (a length byte, then the characters, padded).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "features/quizzes/quizzes.h"

namespace lp {

inline constexpr uint8_t kQuizSignature[4] = {0x03, 0x51, 0x49, 0x5A};  // "QIZ"
inline constexpr size_t kQuizTitleChars = 30;
inline constexpr size_t kInstructionChars = 60;
inline constexpr size_t kQuizItemChars = 35;
inline constexpr size_t kGradeTextChars = 20;
inline constexpr size_t kMaxQuizPairs = 10;  // labels run from A to J
inline constexpr size_t kQuizHeaderBytes = 223;

struct MatchingQuiz {
  std::string quizTitle;
  uint8_t quizType = 1;  // 1 practice, 2 two tries, 3 one try
  uint8_t instructionColumn = 1;
  std::array<std::string, 3> instructions;
  uint8_t pairCount = 0;
  uint8_t leftColumn = 1, rightColumn = 41;
  std::vector<std::string> leftItems, rightItems;  // right item k partners left item k
  GradeTexts gradeTexts;
};

enum class QuizFileStatus {
  Ok,
  NotQuizFile,   // 3 bytes or fewer, or another signature
  BadPairCount,  // 0 or more than kMaxQuizPairs pairs
  Damaged,       // the file ends before its pairs and grade texts
};

struct QuizFileParse {
  QuizFileStatus status = QuizFileStatus::Ok;
  uint8_t pairCountByte = 0;  // as the file gives it
  MatchingQuiz quiz;          // every field when status is Ok
};

// The file's size for N pairs.
constexpr size_t quizFileBytes(size_t n) {
  return kQuizHeaderBytes + 2 * (kQuizItemChars + 1) * n + kGradeTexts * (kGradeTextChars + 1);
}

QuizFileParse parseQuizFile(std::span<const uint8_t> bytes);

}  // namespace lp
