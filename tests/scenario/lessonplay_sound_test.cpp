// Sound in a lesson: "#P" tunes, "#V" voice requests (always voice, whatever
// their text), and the voice set-up they start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

using Lines = std::vector<std::string>;

// The sound, play, run and message lines of the trace, in order.
Lines soundEvents(const RunResult& r) {
  Lines out;
  for (const std::string& line : r.trace) {
    for (const char* kind : {"tone ", "pause ", "play ", "run ", "message "}) {
      if (line.rfind(kind, 0) == 0) out.push_back(line);
    }
  }
  return out;
}

TEST(LessonplaySound, MusicCommandPlaysTheFirstLineOfItsFile) {
  const struct {
    const char* line;
    Lines events;
    const char* keys = "";
  } cases[] = {
      {"#PSONG", {"tone 262 437", "pause 62", "tone 392 875", "pause 125"}},
      {"#Ptunes\\song.txt", {"tone 262 437", "pause 62", "tone 392 875", "pause 125"}},
      {"#PNONE", {"message I cannot find the Music File NONE.MUS"}, "Enter"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.dir.write("SONG.MUS", "CG2\r\nAAAA\r\n");
    // The lesson goes on after the tune, or after a missing file's message.
    const RunResult r = lesson.play(std::string(c.line) + "\nAfter", c.keys);
    EXPECT_EQ(soundEvents(r), c.events) << c.line;
    EXPECT_EQ(r.last().text(1, 1, 5), "After") << c.line;
  }
}

TEST(LessonplaySound, VoiceLinesAreVoiceRequestsWhateverTheirText) {
  const struct {
    const char* line;
    Lines events;
  } cases[] = {
      {"#Vhello", {"play hello.VOI"}},
      {"#Vvoices\\hello.wav", {"play hello.VOI"}},
      // Not music, not a wait: the recordings "Psong" and "D5".
      {"#VPsong", {"play Psong.VOI"}},
      {"#VD5", {}},
      {"#Vnothing", {}},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.dir.write("hello.voi", std::string(8, '\x55'));
    lesson.dir.write("Psong.voi", std::string(8, '\x55'));
    lesson.dir.write("song.MUS", "C");
    const RunResult r = lesson.play(c.line);
    EXPECT_EQ(soundEvents(r), c.events) << c.line;
    EXPECT_EQ(r.exitCode, 3) << c.line;
  }
}

TEST(LessonplaySound, TheFirstVoiceRequestSetsTheVoiceUpOnce) {
  Lesson lesson;
  lesson.dir.write("driver.sh", "exit 1\n");
  lesson.dir.write("hi.unc", "x");
  lesson.config();
  lesson.chapter("START.chp", "#Vhi\n{V\n#Vhi\n#D0");
  const RunResult r = runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, "",
                                 {"--voice-driver", "sh driver.sh"});
  EXPECT_EQ(soundEvents(r),
            (Lines{"run fsspeak.exe /S01 16572 fscal1.165", "run fsspeak.exe /S00 16572 fscal0.165",
                   "play hi.unc", "run fsspeak.exe /P fscal0.165 hi.unc", "play hi.unc",
                   "run fsspeak.exe /P fscal0.165 hi.unc"}));
}

TEST(LessonplaySound, TheKeyThatEndsARepeatedVoiceStaysForTheNextReader) {
  // The driver runs until, after a run, a key is waiting; the key stays in the
  // buffer. A message box after the voice takes it; "#D" would empty the
  // buffer first, as it always does.
  Lesson lesson;
  lesson.dir.write("driver.sh", "exit 1\n");
  lesson.dir.write("hello.unc", "x");
  lesson.config();
  lesson.chapter("START.chp", "#Vhello /R\n#PNONE\nAfter\n#D0");
  const RunResult r = runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, R"("x")",
                                 {"--voice-driver", "sh driver.sh"});
  EXPECT_EQ(soundEvents(r),
            (Lines{"run fsspeak.exe /S01 16572 fscal1.165", "run fsspeak.exe /S00 16572 fscal0.165",
                   "play hello.unc", "run fsspeak.exe /P fscal0.165 hello.unc",
                   "message I cannot find the Music File NONE.MUS"}));
  EXPECT_EQ(r.last().text(1, 1, 5), "After");
}

}  // namespace
}  // namespace lp::test
