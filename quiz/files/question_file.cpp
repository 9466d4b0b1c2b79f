// Opening question files, records and the steps every header read shares.
#include "quiz/files/question_file.h"

#include "common/error_screen.h"
#include "media/media_command.h"
#include "media/voice_playback.h"
#include "media/voice_setup.h"
#include "media/voice_state.h"
#include "platform/files/dos_files.h"
#include "platform/platform.h"
#include "quiz/quiz_context.h"

namespace lp {

namespace {

// The block read of a typed file that runs past its end.
constexpr int kReadError = 100;

}  // namespace

// Loads a question file whole into memory and gives the format readers their common steps. Record
// access is arithmetic over the loaded bytes, with recordCount setting the bound that recordBytes
// checks. The voice step relies on ctx.flags having been filled from the headers first.
QuestionFile openQuestionFile(Platform& p, std::string_view name) {
  FileBytes read = readWholeFile(p.files, name);
  if (read.dosError != 0) raiseFileError(read.dosError, name);
  return QuestionFile{std::string(name), std::move(read.bytes)};
}

size_t recordCount(std::span<const uint8_t> bytes, size_t recordSize) {
  // The division drops a partial record: 2110 bytes of 1053-byte records count as 2.
  return recordSize == 0 ? 0 : bytes.size() / recordSize;
}

std::span<const uint8_t> recordBytes(std::span<const uint8_t> bytes, size_t recordSize, size_t n) {
  // The empty span is what the parsers take as a missing record.
  if (recordSize == 0 || n >= recordCount(bytes, recordSize)) return {};
  return bytes.subspan(n * recordSize, recordSize);
}

void raiseQuestionFileError(const QuestionFile& file) {
  raiseFileError(kReadError, file.name, readPastEnd(file.bytes.size()));
}

void setUpVoiceForFile(QuizContext& ctx) {
  if (!ctx.flags.voiceOn) return;
  if (ctx.voice.voiceReady) {
    adoptCalibration(ctx.p, ctx.voice);
  } else {
    setUpVoice(ctx.p, ctx.voice);
  }
}

bool runIfMediaString(QuizContext& ctx, std::string_view text) {
  // The empty test comes first because text[0] needs a character to look at.
  if (text.empty() || text[0] != '#') return false;
  MediaContext media = ctx.media();
  runMediaString(media, text);
  return true;
}

}  // namespace lp
