// The quiz file reader.
#include "quiz/files/quiz_file.h"

#include "platform/bytes/byte_reader.h"
#include "quiz/files/question_file.h"
#include "quiz/quiz_context.h"

namespace lp {

namespace {

// Reads quiz files, whose header data is spread over twelve small records, into one header
// structure, single questions and a review list. cut trims the 50-character record texts to the
// shorter limits of the description fields. The parse functions report a short file by returning
// nothing; readQuizHeaders and readQuizQuestion turn that into the question file error.
std::string cut(const std::string& text, size_t chars) {
  return text.substr(0, chars);
}

}  // namespace

std::optional<QuizRecord> parseQuizRecord(std::span<const uint8_t> bytes, size_t n) {
  const auto record = recordBytes(bytes, kQuizRecordBytes, n);
  if (record.empty()) return std::nullopt;
  ByteReader r(record);
  QuizRecord out;
  out.first = r.counted(kQuizTextChars);
  out.second = r.counted(kQuizTextChars);
  out.flag = r.u8();
  return out;
}

std::optional<QuizFileHeaders> parseQuizHeaders(std::span<const uint8_t> bytes) {
  // Checked once up front, so each of the twelve parses below yields a record.
  if (recordCount(bytes, kQuizRecordBytes) < kQuizHeaderRecords) return std::nullopt;
  std::array<QuizRecord, kQuizHeaderRecords> rec;
  for (size_t i = 0; i < kQuizHeaderRecords; ++i) rec[i] = *parseQuizRecord(bytes, i);

  QuizFileHeaders out;
  FileDescription& d = out.headers.description;
  d.title = cut(rec[0].first, kTitleChars);
  d.author = cut(rec[0].second, kAuthorChars);
  // Each record carries two messages: i = 4 takes record 5 into indexes 8 and 9, which are
  // messages 9 and 10.
  for (size_t i = 0; i < kResultMessages / 2; ++i) {
    d.resultMessages[2 * i] = cut(rec[1 + i].first, kResultMessageChars);
    d.resultMessages[2 * i + 1] = cut(rec[1 + i].second, kResultMessageChars);
  }
  out.flags.voiceOn = rec[1].flag != 0;
  out.flags.fixedCount = rec[2].flag != 0;
  out.flags.noReview = rec[3].flag != 0;
  OpeningText& o = out.headers.opening;
  for (size_t i = 0; i < 5; ++i) {
    o.lines[2 * i] = rec[6 + i].first;
    o.lines[2 * i + 1] = rec[6 + i].second;
  }
  // The pairs above end at index 9, so the eleventh line stands alone and shares its record with
  // the start command.
  o.lines[10] = rec[11].first;
  out.headers.startCommand = rec[11].second;
  return out;
}

int quizQuestionCount(std::span<const uint8_t> bytes) {
  return static_cast<int>(recordCount(bytes, kQuizRecordBytes)) -
         static_cast<int>(kQuizHeaderRecords);
}

QuestionFileHeaders readQuizHeaders(QuizContext& ctx, const QuestionFile& file) {
  std::optional<QuizFileHeaders> read = parseQuizHeaders(file.bytes);
  if (!read) raiseQuestionFileError(file);
  // All three flags are replaced, so a noReview from the file before does not linger.
  ctx.flags = read->flags;
  setUpVoiceForFile(ctx);
  return std::move(read->headers);
}

QuizRecord readQuizQuestion(const QuestionFile& file, int k) {
  std::optional<QuizRecord> record;
  // k = 1 gives record 12; k = 0 would land on record 11, a header, so it is refused.
  if (k >= 1) record = parseQuizRecord(file.bytes, kQuizHeaderRecords - 1 + static_cast<size_t>(k));
  if (!record) raiseQuestionFileError(file);
  return std::move(*record);
}

ListTable quizReviewList(const QuestionFile& file) {
  ListTable table;
  const size_t records = recordCount(file.bytes, kQuizRecordBytes);
  // No question is skipped, so entry n is question n and no record numbers need keeping.
  for (size_t n = kQuizHeaderRecords; n < records; ++n)
    table.add(parseQuizRecord(file.bytes, n)->first);
  return table;
}

}  // namespace lp
