// The test file reader.
#include "quiz/files/test_file.h"

#include "platform/bytes/byte_reader.h"
#include "quiz/files/question_file.h"
#include "quiz/quiz_context.h"

namespace lp {

// Decodes test file records field by field and builds the headers, question count and review list
// from them. Five 61-byte lines and nine 21-byte keywords put the label at offset 494, so moving
// one read shifts the fields after it. The parse functions return nothing for a missing record,
// while the read functions end in the question file error.
std::optional<TestRecord> parseTestRecord(std::span<const uint8_t> bytes, size_t n) {
  const auto record = recordBytes(bytes, kTestRecordBytes, n);
  if (record.empty()) return std::nullopt;
  ByteReader r(record);
  TestRecord out;
  for (auto& line : out.a) line = r.counted(kTestLineChars);
  out.b1 = r.counted(kTestLineChars);
  for (auto& keyword : out.k) keyword = r.counted(kKeywordChars);
  out.c = r.counted(kTestLabelChars);
  for (auto& line : out.d) line = r.counted(kTestInformationChars);
  out.flag = r.u8();
  return out;
}

std::optional<RecordFileHeaders> parseTestHeaders(std::span<const uint8_t> bytes) {
  const auto first = parseTestRecord(bytes, 0);
  const auto second = parseTestRecord(bytes, 1);
  // Both headers must be there: a file of one record yields no headers at all.
  if (!first || !second) return std::nullopt;
  RecordFileHeaders out;
  // Here the author comes from a keyword field and the start command from the answer line.
  takeFirstHeader(out.headers, first->a, first->d, first->k[0], first->b1);
  out.flags.voiceOn = isYesField(first->k[1]);
  out.flags.fixedCount = isYesField(first->k[2]);
  takeSecondHeader(out.headers, second->a, second->d, second->flag);
  return out;
}

int testQuestionCount(std::span<const uint8_t> bytes) {
  // Signed on both sides, so an empty file gives -2.
  return static_cast<int>(recordCount(bytes, kTestRecordBytes)) -
         static_cast<int>(kRecordHeaderRecords);
}

ReviewList testReviewList(std::span<const uint8_t> bytes) {
  ReviewList list;
  const size_t records = recordCount(bytes, kTestRecordBytes);
  for (size_t n = kRecordHeaderRecords; n < records; ++n) {
    const TestRecord record = *parseTestRecord(bytes, n);
    // A question left out still uses up its record number, so list positions and record numbers
    // can drift apart.
    if (!isReviewed(record.c, record.d)) continue;
    list.table.add(record.c);
    list.recordNumbers.push_back(static_cast<int>(n));
  }
  return list;
}

QuestionFileHeaders readTestHeaders(QuizContext& ctx, const QuestionFile& file) {
  std::optional<RecordFileHeaders> read = parseTestHeaders(file.bytes);
  if (!read) raiseQuestionFileError(file);
  ctx.flags.voiceOn = read->flags.voiceOn;
  ctx.flags.fixedCount = read->flags.fixedCount;
  // Comes after the flags because it looks at ctx.flags.voiceOn.
  setUpVoiceForFile(ctx);
  return std::move(read->headers);
}

TestRecord readTestRecord(const QuestionFile& file, int recordNumber) {
  std::optional<TestRecord> record;
  // A negative number skips the parse and leaves record empty, so it fails like one past the end.
  if (recordNumber >= 0) record = parseTestRecord(file.bytes, static_cast<size_t>(recordNumber));
  if (!record) raiseQuestionFileError(file);
  return std::move(*record);
}

TestRecord readTestQuestion(const QuestionFile& file, int k) {
  if (k < 1) raiseQuestionFileError(file);
  return readTestRecord(file, k + 1);
}

}  // namespace lp
