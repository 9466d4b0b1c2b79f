// Fuzz target: a whole play of any bytes as a lesson's first chapter,
// without input (fuzz_chapter_reader reads them).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/chapter_lines.h"
#include "engine/chapter_reader.h"
#include "engine/chapter_scramble.h"
#include "engine/scramble_recovery.h"
#include "tests/fuzz/play_lesson_file.h"

namespace {

// Only chapters whose commands stay inside the player are played: no media,
// music, voice set-up, include or menu files, questions or screen files, so
// that fuzzed bytes never reach the machine. Jumps and chains are played (the
// resume file stays in the lesson's folder), and so are "#U" and "#Z", which
// the play refuses to run. Each line is judged as read and, in a chapter the
// player descrambles (one with a scrambled signature), also descrambled with
// the offsets the player would find from the bytes.
bool staysInsidePlayer(std::span<const uint8_t> bytes) {
  const lp::ChapterSignature signature = lp::classifyChapterSignature(bytes);
  const bool scrambled = signature == lp::ChapterSignature::OlderScrambled ||
                         signature == lp::ChapterSignature::NewerScrambled;
  const lp::ScrambleOffsets offsets =
      scrambled ? lp::recoverScrambleOffsets(bytes).offsets : lp::kDefaultScrambleOffsets;
  constexpr std::string_view kSafeCommands = "ABCDEFHJLNORTUWXYZ";
  const auto safe = [&](const std::string& line) {
    if (line.starts_with("{")) return false;
    return !line.starts_with("#") || line.size() < 2 ||
           kSafeCommands.find(line[1]) != std::string_view::npos;
  };
  lp::ChapterLines lines(bytes);
  std::string line;
  while (!lines.atEnd()) {
    lines.readLine(line);
    if (!safe(line)) return false;
    if (!scrambled) continue;
    lp::descrambleLine(line, offsets);
    if (!safe(line)) return false;
  }
  return true;
}

// A lesson that jumps or chains without end is broken off, as a user would,
// once this many lines have been played. A chain opens and reads a chapter
// again, so a small bound keeps the slowest input well inside the time limit.
constexpr int kMostLinesPlayed = 200;

class BoundedFrontEnd final : public lp::test::FakeFrontEnd {
 public:
  bool takeBreak() override { return ++lines_ > kMostLinesPlayed; }

 private:
  int lines_ = 0;
};

}  // namespace

// The bytes as FUZZ.chp of the lesson, played without input: the run ends at
// the first wait for input, at the chapter's end, or by the break after the
// most lines played.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (!staysInsidePlayer(bytes)) return 0;
  static lp::fuzz::LessonFolder folder("chapter", "");
  if (!folder.ok() || !folder.write("FUZZ.chp", bytes)) return 0;
  BoundedFrontEnd frontEnd;
  lp::fuzz::playLesson(folder, frontEnd);
  folder.removeLeftovers();
  return 0;
}
