// Fuzz target: the chapter line reader on any bytes, plain and descrambled,
// then a whole play of the bytes as a lesson's first chapter, without input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/lessonplay/run_program.h"
#include "engine/chapter_lines.h"
#include "engine/chapter_scramble.h"
#include "engine/scramble_recovery.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/termination.h"
#include "tests/support/fake_front_end.h"
#include "tools/lnkit/lesson_folder.h"

namespace {

// Every read either moves on or stands at the end; lines keep to 150 characters.
void readAllLines(std::span<const uint8_t> bytes) {
  lp::ChapterLines lines(bytes);
  std::string line;
  size_t reads = 0;
  while (!lines.atEnd()) {
    const size_t before = lines.position();
    lines.readLine(line);
    if (line.size() > lp::ChapterLines::kMaxLineChars) __builtin_trap();
    if (lines.position() <= before || lines.position() > bytes.size()) __builtin_trap();
    lp::descrambleLine(line);
    if (++reads > bytes.size() + 1) __builtin_trap();
  }
  lines.readLine(line);  // past the end: an empty line
  if (!line.empty()) __builtin_trap();
}

// Only chapters whose commands stay inside the player are played: no media,
// music, voice set-up, include or menu files, questions or screen files, so
// that fuzzed bytes never reach the machine. Jumps and chains are played (the
// resume file stays in the lesson's folder), and so are "#U" and "#Z", which
// the play refuses to run. Each line is judged both as read and descrambled
// with the offsets the player would find from the bytes.
bool staysInsidePlayer(std::span<const uint8_t> bytes) {
  const lp::ScrambleOffsets offsets = lp::recoverScrambleOffsets(bytes).offsets;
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

// The bytes as FUZZ.chp of a lesson in a folder of this process, played
// without input: the run ends at the first wait for input, at the chapter's
// end, or by the break after the most lines played.
void playAsChapter(std::span<const uint8_t> bytes) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("lp_fuzz_chapter_" + std::to_string(::getpid()));
  if (!lp::writeOneChapterLesson(
          dir, "FUZZ", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return;
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  BoundedFrontEnd frontEnd;
  lp::Trace trace;
  lp::Platform p(frontEnd, trace);
  p.programs.refuseCommandLines = true;
  lp::PlatformOptions options;
  options.programArgs = {"FUZZ.CNF"};
  try {
    (void)lp::runProgram(p, options, "", p.display.textAttr);
  } catch (const lp::Termination&) {
    // the end of the input, the break, or a run-time error: all expected here
  }
  fs::current_path(before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  readAllLines(bytes);
  if (staysInsidePlayer(bytes)) playAsChapter(bytes);
  return 0;
}
