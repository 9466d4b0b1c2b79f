// The quiz player's question files in the kit: quiz (.QIZ), multiple-choice
// (.MLT) and test (.TST) files, their writers and their text form, one
// field a line, each record opened by a "record" line:
//   record
//   first "What is the capital of France?"
//   second "Paris"
//   flag 0
// Texts are code page 437 bytes, as in every text form of the kit. Field
// names: first, second (.QIZ); a1-a4, b1-b5, c, d1-d7 (.MLT); a1-a4,
// b1, k1-k9, c, d1-d7 (.TST); and flag. Texts stand between the first and
// the last double quote of their line; a field that a quoted line cannot
// rebuild byte for byte is kept as "NAME-bytes" and the whole field in
// hexadecimal. Fields left out of a record are empty. Bytes after the last
// whole record are kept as "tail-bytes".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/files/multiple_choice_file.h"
#include "quiz/files/quiz_file.h"
#include "quiz/files/test_file.h"

namespace lp {

inline constexpr std::string_view kQuizFileKind = "qiz";
inline constexpr std::string_view kChoiceFileKind = "mlt";
inline constexpr std::string_view kTestFileKind = "tst";

// Whole files from records in file order (headers first); longer texts are cut to their fields.
std::vector<uint8_t> buildQuizFile(std::span<const QuizRecord> records);
std::vector<uint8_t> buildChoiceFile(std::span<const ChoiceRecord> records);
std::vector<uint8_t> buildTestFile(std::span<const TestRecord> records);

// No signature opens a question file: only the extension tells the kind.
bool holdsQuestionFile(std::span<const uint8_t> bytes);

std::optional<std::string> dumpQuizFile(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildQuizText(std::string_view text, std::string& error);
std::optional<std::string> dumpChoiceFile(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildChoiceText(std::string_view text, std::string& error);
std::optional<std::string> dumpTestFile(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildTestText(std::string_view text, std::string& error);

}  // namespace lp
