// Recorded speech in a whole lesson played headless: "#V" finds the
// recording the run can play, --audio-out standing for the sound card, and
// what it plays is found in the rendered file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"
#include "tests/platform/audio_measure.h"
#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// hello.wav: 800 Hz for 600 ms; hello.voi: one second of speaker samples.
void writeVoices(const Lesson& lesson) {
  {
    auto wav = WavFile::create(lesson.dir.path("hello.wav"), 44100);
    std::vector<float> s(44100 * 6 / 10);
    for (size_t i = 0; i < s.size(); ++i) {
      s[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 800 * static_cast<double>(i) / 44100));
    }
    wav->append(s);
  }
  lesson.dir.write("hello.voi", std::string(2072, '\x0F'));
}

TEST(VoiceLessonTest, AudioOutFileStandsForTheCard) {
  struct Case {
    bool audioOut;
    const char* keys;
    const char* played;
    double soundMs;  // how long the rendered file sounds
  };
  const Case cases[] = {
      {true, "wait:2000", "play hello.wav", 600},
      {true, "wait:250 Space wait:500", "play hello.wav", 250},
      {false, "wait:2000", "play hello.VOI", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Lesson lesson;
    writeVoices(lesson);
    lesson.config();
    lesson.chapter("START.chp", "Listen.\n#Vhello\n#D0");
    std::vector<std::string> options;
    if (c.audioOut) options = {"--audio-out", lesson.dir.path("out.wav")};
    const RunResult r = runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, c.keys, options);
    EXPECT_TRUE(traceHasLine(r, c.played));
    if (!c.audioOut) continue;
    const Samples s = decodeBytes(lesson.dir.read("out.wav"));
    const Sounding span = soundingSpan(s);
    EXPECT_NEAR(span.lengthMs(), c.soundMs, 5);
    EXPECT_NEAR(pitchHz(s, span.first, span.end), 800, 8);
  }
}

TEST(VoiceLessonTest, SpeakerSamplesLeaveTheKeyboardAlone) {
  // No output at all: the player does not read the keyboard, so the "#D0"
  // after the samples takes the key.
  Lesson lesson;
  lesson.dir.write("hello.voi", std::string(2072, '\x0F'));
  lesson.config();
  lesson.chapter("START.chp", "#Vhello\n#D0\nAfter.\n#D0");
  const RunResult r = lesson.run("wait:500 Space snap");
  EXPECT_TRUE(traceHasLine(r, "play hello.VOI"));
  ASSERT_FALSE(r.snapshots.empty());
  EXPECT_EQ(r.snapshots.front().text(1, 1, 6), "After.");
}

}  // namespace
}  // namespace lp::test
