// For the fuzz targets of the files a lesson runs with "#QT": the bytes as
// FUZZ.LNQ or FUZZ.LNT beside a lesson whose chapter runs them, played with a
// fixed round of keys and mouse events. The run ends when the file is done
// with, when the keys run out, or at a run-time error; it must never crash or
// hang.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "apps/lessonplay/run_program.h"
#include "platform/key_codes.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/termination.h"
#include "tests/support/fake_front_end.h"
#include "tools/lnkit/lesson_folder.h"

namespace lp::fuzz {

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

// Plays BYTES as FILENAME ("FUZZ.LNQ", "FUZZ.LNT") run by COMMAND ("#QT,Q,FUZZ").
inline void playLessonFile(std::string_view command, std::string_view fileName,
                           std::span<const uint8_t> bytes) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() /
                       ("lp_fuzz_" + std::string(fileName) + "_" + std::to_string(::getpid()));
  const std::string chapter = std::string(command) + "\r\n#D0\r\n";
  if (!writeOneChapterLesson(dir, "FUZZ", chapter)) return;
  {
    std::ofstream out(dir / std::string(fileName), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) return;
  }
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  test::FakeFrontEnd frontEnd;
  queueRound(frontEnd, 3);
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
    // the end of the keys, or a run-time error: both expected here
  }
  fs::current_path(before);
}

}  // namespace lp::fuzz
