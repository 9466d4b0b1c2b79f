// Fuzz target: the lesson's multiple-choice test reader on any bytes: what it
// holds stays within the records (questions, lines, choices, hints), and the
// kit's text form of the same bytes builds back to them (fuzz_lnt_play plays
// the bytes in a lesson).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "features/quizzes/test_file.h"
#include "tools/lnkit/lesson_quiz_formats.h"

namespace {

void checkHint(const lp::TestHint& hint) {
  if (hint.lines.size() > lp::kMaxHintLines) __builtin_trap();
  for (const std::string& line : hint.lines)
    if (line.size() > lp::kTestLineChars) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const lp::TestFileParse parse = lp::parseTestFile(bytes);
  const lp::TestFile& t = parse.test;
  if (t.questions.size() > lp::kMaxTestQuestions) __builtin_trap();
  if (t.introHint) checkHint(*t.introHint);
  for (const lp::TestQuestion& q : t.questions) {
    if (q.questionLines.size() > lp::kMaxQuestionLines) __builtin_trap();
    if (q.choices.empty() || q.choices.size() > lp::kMaxTestChoices) __builtin_trap();
    if (q.hint) checkHint(*q.hint);
  }
  std::string error;
  if (const auto text = lp::dumpLessonTestFile(bytes, error)) {
    const auto rebuilt = lp::buildLessonTestText(*text, error);
    if (!rebuilt || *rebuilt != std::vector<uint8_t>(bytes.begin(), bytes.end())) __builtin_trap();
  }
  return 0;
}
