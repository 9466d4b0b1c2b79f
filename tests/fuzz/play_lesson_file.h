// For the fuzz targets that play their bytes in a lesson: a lesson folder
// made once per process, into which each input writes only its own file, and
// a play of the lesson there with the fake front end's virtual clock. A run
// ends when the lesson is done, when the input runs out, or at a run-time
// error; it must never crash or hang.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "apps/lessonplay/run_program.h"
#include "platform/key_codes.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/termination.h"
#include "tests/support/fake_front_end.h"
#include "tools/lnkit/lesson_folder.h"

namespace lp::fuzz {

// The folder of the lesson FUZZ (FUZZ.CNF running FUZZ.chp). What a play
// leaves in it (the resume file of a jump) is removed after each input, so
// that every input starts from the same folder.
// It lies in memory where the machine has a folder there, as the player
// syncs the resume file it writes to the disk.
class LessonFolder {
 public:
  LessonFolder(std::string_view tag, std::string_view chapter)
      : dir_(baseFolder() / ("lp_fuzz_" + std::string(tag) + "_" + std::to_string(::getpid()))) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    ok_ = writeOneChapterLesson(dir_, "FUZZ", chapter);
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
      kept_.insert(entry.path().filename().string());
  }

  ~LessonFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  LessonFolder(const LessonFolder&) = delete;
  LessonFolder& operator=(const LessonFolder&) = delete;

  bool ok() const { return ok_; }
  const std::filesystem::path& path() const { return dir_; }

  // BYTES as NAME in the folder, kept there from now on.
  bool write(const std::string& name, std::span<const uint8_t> bytes) {
    kept_.insert(name);
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
  }

  void removeLeftovers() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec))
      if (!kept_.contains(entry.path().filename().string()))
        std::filesystem::remove_all(entry.path(), ec);
  }

 private:
  static std::filesystem::path baseFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
  }

  std::filesystem::path dir_;
  std::set<std::string> kept_;
  bool ok_ = false;
};

// Plays the lesson FUZZ of FOLDER on FRONTEND, from the folder as the
// current one (the fuzzer's own paths may be relative to the one before).
inline void playLesson(const LessonFolder& folder, test::FakeFrontEnd& frontEnd) {
  std::error_code ec;
  const std::filesystem::path before = std::filesystem::current_path(ec);
  std::filesystem::current_path(folder.path(), ec);
  if (ec) return;
  Trace trace;
  // LP_FUZZ_TRACE names a file for the trace, to look at how one input plays.
  if (const char* t = std::getenv("LP_FUZZ_TRACE")) trace.open(t);
  Platform p(frontEnd, trace);
  p.programs.refuseCommandLines = true;
  PlatformOptions options;
  options.programArgs = {"FUZZ.CNF"};
  try {
    (void)runProgram(p, options, "", p.display.textAttr);
  } catch (const Termination&) {
    // the end of the input, a break, or a run-time error: all expected here
  }
  std::filesystem::current_path(before, ec);
}

// Every letter a choice cursor takes, each followed by a move, and the
// moves of the mouse and the keys: enough to match every pair of a quiz and
// to answer (and open the hint of) every question of a test.
inline void queueRound(test::FakeFrontEnd& f, int rounds) {
  for (int r = 0; r < rounds; ++r) {
    for (char c = 'A'; c <= 'J'; ++c) {
      f.keys(std::string(1, c));
      for (char d = 'a'; d <= 'j'; ++d) f.keys(std::string(1, d));
    }
    f.key(keys::kDown).key(keys::kSpace).key(keys::kEnter);
    f.move(129).move(131).move(128).move(130).click(40, 12);
    f.key(keys::kUp).key(keys::kRight).key(keys::kEnter).waitMs(60000);
  }
}

// Plays BYTES as FILENAME ("FUZZ.LNQ", "FUZZ.LNT") run by COMMAND
// ("#QT,Q,FUZZ") with three rounds of keys and mouse events.
inline void playLessonFile(std::string_view command, const std::string& fileName,
                           std::span<const uint8_t> bytes) {
  static LessonFolder folder(fileName, std::string(command) + "\r\n#D0\r\n");
  static const test::FakeFrontEnd rounds = [] {
    test::FakeFrontEnd f;
    queueRound(f, 3);
    return f;
  }();
  if (!folder.ok() || !folder.write(fileName, bytes)) return;
  test::FakeFrontEnd frontEnd = rounds;
  playLesson(folder, frontEnd);
  folder.removeLeftovers();
}

}  // namespace lp::fuzz
