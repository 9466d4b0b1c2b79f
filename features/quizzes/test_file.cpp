// The multiple-choice test file read over its bytes, every read bounded by
// them; a record that cannot be what the authoring tool writes is damage.
#include "features/quizzes/test_file.h"

#include <algorithm>

#include "platform/bytes/byte_reader.h"

namespace lp {

namespace {

// Turns the bytes of a test file into a TestFile, reading front to back through one shared
// ByteReader. Hints and questions have their own readers, which return nothing on damage, and
// parseTestFile turns that into a status. Questions are added only once complete, so those before
// the damage can still be used.
bool readFlag(ByteReader& r) {
  return r.counted(1) == "Y";
}

std::optional<TestHint> readHint(ByteReader& r) {
  const uint8_t count = r.u8();
  TestHint hint;
  hint.width = r.u8();
  // Checked before the loop, so a bad count never starts a run of line reads. A count of 0 is
  // accepted and gives a hint without lines.
  if (!r.ok() || count > kMaxHintLines) return std::nullopt;
  for (uint8_t i = 0; i < count; ++i) hint.lines.push_back(r.counted(kTestLineChars));
  if (!r.ok()) return std::nullopt;
  return hint;
}

// One question record after its "Q"; nothing when it is damaged.
std::optional<TestQuestion> readQuestion(ByteReader& r) {
  const uint8_t lines = r.u8();
  const uint8_t choices = r.u8();
  const bool hinted = readFlag(r);
  // At least one choice is required because the first is the correct answer; a question without
  // text lines is accepted.
  if (!r.ok() || lines > kMaxQuestionLines || choices == 0 || choices > kMaxTestChoices) {
    return std::nullopt;
  }
  TestQuestion q;
  for (uint8_t i = 0; i < lines; ++i) q.questionLines.push_back(r.counted(kTestLineChars));
  for (uint8_t i = 0; i < choices; ++i) q.choices.push_back(r.counted(kTestLineChars));
  if (!r.ok()) return std::nullopt;
  if (hinted) {
    q.hint = readHint(r);
    if (!q.hint) return std::nullopt;
  }
  return q;
}

}  // namespace

TestFileParse parseTestFile(std::span<const uint8_t> bytes) {
  TestFileParse parse;
  // The size test must come first, as std::equal reads four bytes.
  if (bytes.size() <= 3 || !std::equal(kTestSignature, kTestSignature + 4, bytes.begin())) {
    parse.status = TestFileStatus::NotTestFile;
    return parse;
  }
  ByteReader r(bytes);
  r.skip(4);
  TestFile& t = parse.test;
  t.quizTitle = r.counted(30);
  t.quizType = r.u8();
  const bool intro = readFlag(r);
  if (r.ok() && intro) {
    t.introHint = readHint(r);
  }
  // An intro hint that was announced but could not be read counts as damage, while a missing one
  // is normal.
  if (!r.ok() || (intro && !t.introHint)) {
    parse.status = TestFileStatus::Damaged;
    return parse;
  }
  for (;;) {
    const uint8_t mark = r.u8();
    if (!r.ok()) {
      parse.status = TestFileStatus::Damaged;
      return parse;
    }
    // Any byte but the question mark ends the list, even as the first one, which gives a test
    // without questions.
    if (mark != kQuestionMark) break;
    ++parse.questionRecords;
    std::optional<TestQuestion> q = readQuestion(r);
    if (!q) {
      parse.status = TestFileStatus::Damaged;
      return parse;
    }
    // The eleventh record is read in full before it is refused, so a damaged one reports Damaged
    // instead. The first ten stay in the list.
    if (t.questions.size() == kMaxTestQuestions) {
      parse.status = TestFileStatus::TooManyQuestions;
      return parse;
    }
    t.questions.push_back(std::move(*q));
  }
  for (std::string& text : t.gradeTexts) text = r.counted(20);
  if (!r.ok()) parse.status = TestFileStatus::Damaged;
  return parse;
}

}  // namespace lp
