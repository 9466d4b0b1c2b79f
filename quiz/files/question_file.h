// A question file as the quiz player holds it while a mode runs, and what
// the three formats' readers share: record counts, the voice set-up a
// header asks for and the start command.
//
// A question file is a plain run of fixed-size records, header records first
// and then one a question; no signature opens it, and its extension alone
// tells the kind. A trailing partial record does not count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct Platform;
struct QuizContext;

struct QuestionFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Reads the whole file; a file that cannot be read ends the program through
// the error screen with its DOS error code.
QuestionFile openQuestionFile(Platform& p, std::string_view name);

size_t recordCount(std::span<const uint8_t> bytes, size_t recordBytes);
// The bytes of record N (counted from 0), or an empty span when the file
// does not hold the whole record.
std::span<const uint8_t> recordBytes(std::span<const uint8_t> bytes, size_t recordSize, size_t n);

// A read past the end of the file: the run-time error of a failed block read.
[[noreturn]] void raiseQuestionFileError(const QuestionFile& file);

// The voice set-up of a header read that turned voiceOn on: the quick check
// when a lesson set the voice up already, the full set-up otherwise.
void setUpVoiceForFile(QuizContext& ctx);

// Hands TEXT to the media command when it starts with "#"; true when it did.
bool runIfMediaString(QuizContext& ctx, std::string_view text);

}  // namespace lp
