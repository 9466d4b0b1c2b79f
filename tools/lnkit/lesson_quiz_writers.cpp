// Writers of the lesson's quiz and test files.
#include "tools/lnkit/lesson_quiz_writers.h"

#include "platform/bytes/byte_reader.h"

namespace lp {

namespace {

void writeFlag(ByteWriter& w, bool yes) {
  w.counted(yes ? "Y" : "N", 1);
}

void writeHint(ByteWriter& w, const TestHint& hint) {
  w.u8(static_cast<uint8_t>(hint.lines.size()));
  w.u8(hint.width);
  for (const std::string& line : hint.lines) w.counted(line, kTestLineChars);
}

}  // namespace

std::vector<uint8_t> buildLessonQuizFile(const MatchingQuiz& q) {
  ByteWriter w;
  w.bytes(kQuizSignature);
  w.counted(q.quizTitle, kQuizTitleChars);
  w.u8(q.quizType);
  w.u8(q.instructionColumn);
  for (const std::string& line : q.instructions) w.counted(line, kInstructionChars);
  w.u8(q.pairCount);
  w.u8(q.leftColumn);
  w.u8(q.rightColumn);
  for (const auto* items : {&q.leftItems, &q.rightItems}) {
    for (size_t k = 0; k < q.pairCount; ++k) {
      w.counted(k < items->size() ? (*items)[k] : std::string(), kQuizItemChars);
    }
  }
  for (const std::string& text : q.gradeTexts) w.counted(text, kGradeTextChars);
  return w.take();
}

std::vector<uint8_t> buildLessonTestFile(const TestFile& t) {
  ByteWriter w;
  w.bytes(kTestSignature);
  w.counted(t.quizTitle, 30);
  w.u8(t.quizType);
  writeFlag(w, t.introHint.has_value());
  if (t.introHint) writeHint(w, *t.introHint);
  for (const TestQuestion& q : t.questions) {
    w.u8(kQuestionMark);
    w.u8(static_cast<uint8_t>(q.questionLines.size()));
    w.u8(static_cast<uint8_t>(q.choices.size()));
    writeFlag(w, q.hint.has_value());
    for (const std::string& line : q.questionLines) w.counted(line, kTestLineChars);
    for (const std::string& choice : q.choices) w.counted(choice, kTestLineChars);
    if (q.hint) writeHint(w, *q.hint);
  }
  w.u8(0);
  for (const std::string& text : t.gradeTexts) w.counted(text, kGradeTextChars);
  return w.take();
}

}  // namespace lp
