// The matching quiz file read over its bytes, every read bounded by them.
#include "features/quizzes/quiz_file.h"

#include <algorithm>

#include "platform/bytes/byte_reader.h"

namespace lp {

// Reads a matching quiz in strict file order: signature, settings, pair count, columns, all left
// items, all right items, grade texts. Reads are made in groups and r.ok() is tested after each
// group, so the quiz fields may be partly filled unless the status is Ok.
QuizFileParse parseQuizFile(std::span<const uint8_t> bytes) {
  QuizFileParse parse;
  if (bytes.size() <= 3 || bytes.size() < 4 ||
      !std::equal(kQuizSignature, kQuizSignature + 4, bytes.begin())) {
    parse.status = QuizFileStatus::NotQuizFile;
    return parse;
  }
  ByteReader r(bytes);
  r.skip(4);
  MatchingQuiz& q = parse.quiz;
  q.quizTitle = r.counted(kQuizTitleChars);
  q.quizType = r.u8();
  q.instructionColumn = r.u8();
  for (std::string& line : q.instructions) line = r.counted(kInstructionChars);
  parse.pairCountByte = r.u8();
  q.pairCount = parse.pairCountByte;
  q.leftColumn = r.u8();
  q.rightColumn = r.u8();
  // Tested before the pair count, so a file cut off in its header is reported as Damaged and not
  // as BadPairCount.
  if (!r.ok()) {
    parse.status = QuizFileStatus::Damaged;
    return parse;
  }
  if (q.pairCount == 0 || q.pairCount > kMaxQuizPairs) {
    parse.status = QuizFileStatus::BadPairCount;
    return parse;
  }
  // The count is known to be 1 to 10 here, which bounds both lists.
  for (auto* items : {&q.leftItems, &q.rightItems}) {
    for (size_t k = 0; k < q.pairCount; ++k) items->push_back(r.counted(kQuizItemChars));
  }
  for (std::string& text : q.gradeTexts) text = r.counted(kGradeTextChars);
  if (!r.ok()) parse.status = QuizFileStatus::Damaged;
  return parse;
}

}  // namespace lp
