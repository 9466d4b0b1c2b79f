// The demo tutorial's sound chapter plays to its end with its two tunes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

std::string demoSource(const std::string& name) {
  std::ifstream in(std::string(LP_SOURCE_DIR) + "/examples/demo/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> soundLines(const RunResult& r) {
  std::vector<std::string> out;
  for (const std::string& line : r.trace) {
    if (line.rfind("tone ", 0) == 0 || line.rfind("pause ", 0) == 0) out.push_back(line);
  }
  return out;
}

TEST(LessonplaySoundDemo, TheSoundChapterPlaysItsTunesToTheEnd) {
  Lesson lesson;
  lesson.config(5, "TUT.CNF", "SOUNDS");
  for (const char* name : {"SOUNDS.chp", "FANFARE.MUS", "SLOWFAN.MUS"}) {
    lesson.dir.write(name, demoSource(name));
  }
  const RunResult r = lesson.run("Enter Enter Enter Enter Enter");
  EXPECT_EQ(r.exitCode, 0);

  // 140 beats a minute, staccato: a beat sounds 321 ms and rests 107 ms.
  const std::vector<std::string> fanfare = {
      "tone 262 321", "pause 107",     "tone 330 321", "pause 107", "tone 392 321",
      "pause 107",    "tone 523 642",  "pause 214",    "pause 160", "tone 392 321",
      "pause 107",    "tone 523 1285", "pause 428",
  };
  const std::vector<std::string> sounds = soundLines(r);
  ASSERT_GE(sounds.size(), 2 * fanfare.size() + 1);
  EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 13), fanfare);
  EXPECT_EQ(std::vector<std::string>(sounds.begin() + 13, sounds.begin() + 26), fanfare);
  // The slower tune, with normal notes: 70 beats a minute.
  EXPECT_EQ(sounds[26], "tone 262 750");
}

}  // namespace
}  // namespace lp::test
