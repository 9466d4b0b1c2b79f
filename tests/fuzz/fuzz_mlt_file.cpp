// Fuzz target: the multiple-choice file reader on any bytes: headers,
// records and the review list stay within the data and their fields, and
// the kit's text form builds back the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "quiz/files/multiple_choice_file.h"
#include "tools/lnkit/question_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const size_t records = size / lp::kChoiceRecordBytes;
  if (lp::parseChoiceHeaders(bytes).has_value() != (records >= 2)) __builtin_trap();
  const lp::ReviewList review = lp::choiceReviewList(bytes);
  for (size_t i = 0; i < review.recordNumbers.size(); ++i) {
    const int n = review.recordNumbers[i];
    if (n < 2 || static_cast<size_t>(n) >= records) __builtin_trap();
    const auto r = lp::parseChoiceRecord(bytes, static_cast<size_t>(n));
    if (!r || r->c.size() > lp::kLabelChars || review.table.entries[i].text != r->c)
      __builtin_trap();
  }
  if (review.count() != static_cast<int>(review.recordNumbers.size())) __builtin_trap();
  if (lp::parseChoiceRecord(bytes, records)) __builtin_trap();
  std::string error;
  const auto text = lp::dumpChoiceFile(bytes, error);
  if (!text) __builtin_trap();
  const auto rebuilt = lp::buildChoiceText(*text, error);
  if (!rebuilt || *rebuilt != std::vector<uint8_t>(bytes.begin(), bytes.end())) __builtin_trap();
  return 0;
}
