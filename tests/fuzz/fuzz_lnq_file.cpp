// Fuzz target: the lesson's matching quiz reader on any bytes: a read quiz
// stays within what its records hold, and the kit's text form of the same
// bytes builds back to them (fuzz_lnq_play plays the bytes in a lesson).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "features/quizzes/quiz_file.h"
#include "tools/lnkit/lesson_quiz_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const lp::QuizFileParse parse = lp::parseQuizFile(bytes);
  if (parse.status == lp::QuizFileStatus::Ok) {
    const lp::MatchingQuiz& q = parse.quiz;
    if (q.pairCount < 1 || q.pairCount > lp::kMaxQuizPairs) __builtin_trap();
    if (q.leftItems.size() != q.pairCount || q.rightItems.size() != q.pairCount) __builtin_trap();
    for (const auto* items : {&q.leftItems, &q.rightItems})
      for (const std::string& item : *items)
        if (item.size() > lp::kQuizItemChars) __builtin_trap();
    for (const std::string& grade : q.gradeTexts)
      if (grade.size() > lp::kGradeTextChars) __builtin_trap();
    if (size < lp::quizFileBytes(q.pairCount)) __builtin_trap();
  }
  std::string error;
  if (const auto text = lp::dumpLessonQuizFile(bytes, error)) {
    const auto rebuilt = lp::buildLessonQuizText(*text, error);
    if (!rebuilt || *rebuilt != std::vector<uint8_t>(bytes.begin(), bytes.end())) __builtin_trap();
  }
  return 0;
}
