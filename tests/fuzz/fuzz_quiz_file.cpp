// Fuzz target: the quiz file reader on any bytes: headers, every record and
// the review list stay within their fields, and the kit's text form builds
// back the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "quiz/files/quiz_file.h"
#include "tools/lnkit/question_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (const auto h = lp::parseQuizHeaders(bytes)) {
    if (h->headers.description.title.size() > lp::kTitleChars ||
        h->headers.description.author.size() > lp::kAuthorChars)
      __builtin_trap();
    for (const auto& m : h->headers.description.resultMessages)
      if (m.size() > lp::kResultMessageChars) __builtin_trap();
    if (lp::quizQuestionCount(bytes) < 0) __builtin_trap();
  } else if (size >= lp::kQuizHeaderRecords * lp::kQuizRecordBytes) {
    __builtin_trap();
  }
  const int records = static_cast<int>(size / lp::kQuizRecordBytes);
  for (int n = 0; n <= records; ++n) {
    const auto r = lp::parseQuizRecord(bytes, static_cast<size_t>(n));
    if (r.has_value() != (n < records)) __builtin_trap();
    if (r && (r->first.size() > lp::kQuizTextChars || r->second.size() > lp::kQuizTextChars))
      __builtin_trap();
  }
  std::string error;
  const auto text = lp::dumpQuizFile(bytes, error);
  if (!text) __builtin_trap();
  const auto rebuilt = lp::buildQuizText(*text, error);
  if (!rebuilt || *rebuilt != std::vector<uint8_t>(bytes.begin(), bytes.end())) __builtin_trap();
  return 0;
}
