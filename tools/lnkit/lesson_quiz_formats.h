// The quiz and test files a lesson runs, in the kit: matching quizzes
// (.LNQ) and multiple-choice tests (.LNT), their text form one field a line
// in file order:
//   title "Capitals" / type 2 / pairs 3 / left-1 "France" / right-1 "Paris"
//   q1-lines 1 / q1-choices 3 / q1-line-1 "Which?" / q1-choice-1 "Right one"
// Counts and flags left out follow from the fields given (pairs from the
// highest left-K or right-K, a hint flag "Y" when hint lines are given, a
// "mark-K" of 81 before each question K and 0 after the last). A text that a
// quoted line cannot rebuild byte for byte is kept as "KEY-bytes" and the
// whole field in hexadecimal; a file that ends inside a field is dumped as
// its whole fields, a "truncated" line and its last bytes as "tail-bytes",
// so that dump then build gives back the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

inline constexpr std::string_view kLessonQuizKind = "lnq";
inline constexpr std::string_view kLessonTestKind = "lnt";

bool holdsLessonQuizFile(std::span<const uint8_t> bytes);
std::optional<std::string> dumpLessonQuizFile(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildLessonQuizText(std::string_view text, std::string& error);

bool holdsLessonTestFile(std::span<const uint8_t> bytes);
std::optional<std::string> dumpLessonTestFile(std::span<const uint8_t> bytes, std::string& error);
std::optional<std::vector<uint8_t>> buildLessonTestText(std::string_view text, std::string& error);

}  // namespace lp
