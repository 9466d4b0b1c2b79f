// The multiple-choice file reader.
#include "quiz/files/multiple_choice_file.h"

#include "platform/bytes/byte_reader.h"
#include "quiz/files/question_file.h"
#include "quiz/quiz_context.h"

namespace lp {

// Turns the raw bytes of a multiple-choice file into records, headers and a review list. The parse
// functions work on the bytes alone and return nothing when a record is missing; the read
// functions wrap them for a running mode and raise the question file error instead. Fields are
// read in turn, so the order of the reads is the record layout: nine lines of 61 bytes bring the
// label to offset 549.
std::optional<ChoiceRecord> parseChoiceRecord(std::span<const uint8_t> bytes, size_t n) {
  const auto record = recordBytes(bytes, kChoiceRecordBytes, n);
  if (record.empty()) return std::nullopt;
  ByteReader r(record);
  ChoiceRecord out;
  for (auto& line : out.a) line = r.counted(kChoiceLineChars);
  for (auto& answer : out.b) answer = r.counted(kChoiceLineChars);
  out.c = r.counted(kLabelChars);
  for (auto& line : out.d) line = r.counted(kInformationChars);
  out.flag = r.u8();
  return out;
}

std::optional<RecordFileHeaders> parseChoiceHeaders(std::span<const uint8_t> bytes) {
  const auto first = parseChoiceRecord(bytes, 0);
  const auto second = parseChoiceRecord(bytes, 1);
  if (!first || !second) return std::nullopt;
  RecordFileHeaders out;
  takeFirstHeader(out.headers, first->a, first->d, first->b[0], first->b[3]);
  out.flags.voiceOn = isYesField(first->b[1]);
  out.flags.fixedCount = isYesField(first->b[2]);
  takeSecondHeader(out.headers, second->a, second->d, second->flag);
  return out;
}

int choiceQuestionCount(std::span<const uint8_t> bytes) {
  // Both counts become int before the subtraction, so a one-record file gives -1 where size_t
  // would wrap round.
  return static_cast<int>(recordCount(bytes, kChoiceRecordBytes)) -
         static_cast<int>(kRecordHeaderRecords);
}

ReviewList choiceReviewList(std::span<const uint8_t> bytes) {
  ReviewList list;
  const size_t records = recordCount(bytes, kChoiceRecordBytes);
  for (size_t n = kRecordHeaderRecords; n < records; ++n) {
    // n stays below the record count, so the parse yields a record here.
    const ChoiceRecord record = *parseChoiceRecord(bytes, n);
    if (!isReviewed(record.c, record.d)) continue;
    list.table.add(record.c);
    // Added in step with the table: if only records 2 and 4 qualify, list entry 2 maps to record
    // 4.
    list.recordNumbers.push_back(static_cast<int>(n));
  }
  return list;
}

QuestionFileHeaders readChoiceHeaders(QuizContext& ctx, const QuestionFile& file) {
  std::optional<RecordFileHeaders> read = parseChoiceHeaders(file.bytes);
  if (!read) raiseQuestionFileError(file);
  // Only these two flags are set; noReview keeps the value it had.
  ctx.flags.voiceOn = read->flags.voiceOn;
  ctx.flags.fixedCount = read->flags.fixedCount;
  setUpVoiceForFile(ctx);
  return std::move(read->headers);
}

ChoiceRecord readChoiceRecord(const QuestionFile& file, int recordNumber) {
  std::optional<ChoiceRecord> record;
  if (recordNumber >= 0) record = parseChoiceRecord(file.bytes, static_cast<size_t>(recordNumber));
  if (!record) raiseQuestionFileError(file);
  return std::move(*record);
}

ChoiceRecord readChoiceQuestion(const QuestionFile& file, int k) {
  // Without this test k = 0 would return record 1, a header.
  if (k < 1) raiseQuestionFileError(file);
  return readChoiceRecord(file, k + 1);
}

}  // namespace lp
