// Fuzz target: the test file reader on any bytes: headers, records and the
// review list stay within the data and their fields, and the kit's text
// form builds back the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "quiz/files/test_file.h"
#include "tools/lnkit/question_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const size_t records = size / lp::kTestRecordBytes;
  if (lp::parseTestHeaders(bytes).has_value() != (records >= 2)) __builtin_trap();
  const lp::ReviewList review = lp::testReviewList(bytes);
  for (const int n : review.recordNumbers) {
    if (n < 2 || static_cast<size_t>(n) >= records) __builtin_trap();
    const auto r = lp::parseTestRecord(bytes, static_cast<size_t>(n));
    if (!r) __builtin_trap();
    for (const auto& k : r->k)
      if (k.size() > lp::kKeywordChars) __builtin_trap();
  }
  if (lp::parseTestRecord(bytes, records)) __builtin_trap();
  std::string error;
  const auto text = lp::dumpTestFile(bytes, error);
  if (!text) __builtin_trap();
  const auto rebuilt = lp::buildTestText(*text, error);
  if (!rebuilt || *rebuilt != std::vector<uint8_t>(bytes.begin(), bytes.end())) __builtin_trap();
  return 0;
}
