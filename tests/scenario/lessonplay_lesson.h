// A lesson in a temporary folder for whole-program tests of the lesson
// player: a configuration file and chapter files, played headless.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/configuration.h"
#include "tests/support/scenario.h"
#include "tools/lnkit/cnf_writer.h"

namespace lp::test {

// Normal colours yellow on blue, highlight white on red, so that each code
// shows in the attributes.
inline constexpr uint8_t kNormalAttr = 0x1E;
inline constexpr uint8_t kHighlightAttr = 0x4F;
inline constexpr uint8_t kButtonAttr = 0x70;

struct Lesson {
  TempDir dir;

  // TUT.CNF naming START as the first chapter.
  void config(std::optional<uint8_t> formatByte = 5, const std::string& name = "TUT.CNF",
              const std::string& chapter = "START") const {
    dir.write(name, configBytes(chapter, formatByte));
  }
  // A plain chapter file; lines given with "\n" are written with CR LF.
  void chapter(const std::string& name, const std::string& lines) const {
    dir.write(name, chapterText(lines));
  }
  // The bytes of those files, for lessons kept elsewhere than in the folder (a zip).
  static std::vector<uint8_t> configBytes(const std::string& chapter,
                                          std::optional<uint8_t> formatByte = 5) {
    Configuration c;
    c.normalFg = 14;
    c.normalBg = 1;
    c.highlightFg = 15;
    c.highlightBg = 4;
    c.chapterFileName = chapter;
    c.formatByte = formatByte;
    return buildConfiguration(c);
  }
  static std::string chapterText(const std::string& lines) {
    std::string text;
    for (const char c : lines) {
      if (c == '\n') text += '\r';
      text += c;
    }
    return text;
  }
  RunResult run(const std::string& keys, std::vector<std::string> args = {"TUT.CNF"}) const {
    return runProgram(Program::Lessonplay, dir, std::move(args), keys);
  }
  // A first chapter of LINES, played until it waits for a key at its end:
  // the run ends there with the screen in the last snapshot.
  RunResult play(const std::string& lines, const std::string& keys = "",
                 std::optional<uint8_t> formatByte = 5) const {
    config(formatByte);
    chapter("START.chp", lines + "\n#D0");
    return run(keys);
  }
};

inline bool traceHasLine(const RunResult& r, const std::string& line) {
  return std::find(r.trace.begin(), r.trace.end(), line) != r.trace.end();
}

}  // namespace lp::test
