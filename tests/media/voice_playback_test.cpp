// Voice playback: which file of a request plays with and without a sound
// card, the repeat and sequence forms, a key ending a recording, the speaker
// player's timing, and the failures that are reported.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/voice_playback.h"
#include "media/voice_state.h"
#include "platform/audio/audio.h"
#include "platform/audio/host/host_audio_output.h"
#include "platform/audio/wav_file.h"
#include "platform/termination.h"
#include "tests/media/media_command_rig.h"

namespace lp::test {
namespace {

// The current directory is a temporary folder; with a card, the output
// renders into a file as --audio-out does.
struct VoiceRig : CommonRig {
  // A member, so it is destroyed before the base that holds the folder: the old current directory
  // is back before the folder goes.
  InDirectory here{dir.dir()};
  VoiceState voice;
  // Owned here; the platform is handed only a plain pointer, so this must stay alive while
  // anything plays.
  std::unique_ptr<AudioOutput> output;

  // CARD turns on digitized recordings, DRIVER both kinds of file that go through the voice
  // driver. Speaker voice is on in either case, as the fallback.
  explicit VoiceRig(bool card, bool driver = false) {
    voice.voiceReady = true;
    voice.speakerVoiceOn = true;
    voice.digitizedOn = card;
    voice.uncVoiceOn = voice.ulaVoiceOn = driver;
    // A command that succeeds at once and does nothing, so no real driver is needed; the trace
    // still shows the fsspeak.exe line.
    if (driver) p().audio.voiceDriverCommand = "true";
    if (card) {
      AudioOutputSetup setup;
      setup.wavPath = dir.path("out.wav");
      // The output follows the fake clock, which lets the tests compare playing times to the
      // millisecond. The lambda holds this rig's address, so the rig must stay where it was built.
      setup.clockMs = [this] { return fe.clockMs; };
      std::string error;
      output = openAudioOutput(setup, error);
      p().audio.output = output.get();
      // The length is given because the data contains zero bytes; without it the string would end
      // after the first byte and the file would be too short to be read.
      dir.write("sb.cal", std::string("\x01\x00\x01\x00", 4));
    }
  }
  // A recording of LENGTHMS written as NAME.
  void recording(const std::string& name, int lengthMs) const {
    auto wav = WavFile::create(dir.path(name), 44100);
    // 44.1 samples per millisecond, in whole numbers: 100 ms give 100 * 441 / 10 = 4410 samples.
    std::vector<float> samples(static_cast<size_t>(lengthMs) * 441 / 10);
    // The sign changes every 50 samples, a square wave of 441 Hz. The contents are WAV data even
    // when NAME ends in ".voc".
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 0.3f : -0.3f;
    wav->append(samples);
  }
  void play(std::string_view request) { playVoice(p(), voice, request); }
  std::vector<std::string> plays() const {
    std::vector<std::string> out;
    for (const std::string& line : traceLines()) {
      // Keeps the order of the trace and drops other lines, such as messages.
      if (line.starts_with("play ") || line.starts_with("run ")) out.push_back(line);
    }
    return out;
  }
};

TEST(VoicePlaybackTest, FirstPlayableKindOfTheRequestPlays) {
  struct Case {
    const char* request;
    std::vector<std::string> files;
    bool card;
    bool driver;
    std::vector<std::string> plays;
  };
  // With a card a .wav goes before a .voc; without one both are passed over for a driver file, if
  // the driver is on, and then for the speaker's .voi. Directory and extension of the request are
  // ignored, and the trace shows the name as requested with the extension that was looked for.
  const Case cases[] = {
      {"hello", {"hello.voc", "hello.voi"}, true, false, {"play hello.voc"}},
      {"hello", {"hello.voc", "hello.voi"}, false, false, {"play hello.VOI"}},
      {"hello", {"hello.voc", "hello.wav"}, true, false, {"play hello.wav"}},
      {"HELLO", {"hello.voc"}, true, false, {"play HELLO.voc"}},
      {"music\\hello.wav", {"hello.voc"}, true, false, {"play hello.voc"}},
      {"hello",
       {"hello.wav", "hello.unc"},
       false,
       true,
       {"play hello.unc", "run fsspeak.exe /P fscal0.165 hello.unc"}},
      {"hello",
       {"hello.ula", "hello.voi"},
       false,
       true,
       {"play hello.ula", "run fsspeak.exe /P fscal1.165 hello.ula"}},
      {"hello", {"hello.unc", "hello.voi"}, false, false, {"play hello.VOI"}},
      {"hello", {"other.wav", "other.voi"}, true, true, {}},
      {"", {"hello.voi"}, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.request) + (c.card ? " with a card" : " without a card"));
    VoiceRig rig(c.card, c.driver);
    for (const std::string& f : c.files) {
      if (f.ends_with(".wav") || f.ends_with(".voc")) {
        rig.recording(f, 100);
      } else {
        rig.dir.write(f, std::string(100, '\x5A'));
      }
    }
    rig.play(c.request);
    // The whole list is compared, so a second file played after the first would fail as well.
    EXPECT_EQ(rig.plays(), c.plays);
  }
}

TEST(VoicePlaybackTest, RecordingLastsItsLengthAndAKeyEndsItEarly) {
  {
    VoiceRig rig(true);
    rig.recording("hello.wav", 700);
    rig.play("hello");
    EXPECT_EQ(rig.fe.clockMs, 700);
  }
  {
    VoiceRig rig(true);
    rig.recording("hello.wav", 700);
    // 250 ms is well inside the 700 ms recording, so the clock tells a cut from a full playing.
    rig.fe.waitMs(250).key('x');
    rig.play("hello");
    EXPECT_EQ(rig.fe.clockMs, 250);
    // The key stays for the caller.
    ASSERT_EQ(rig.p().input.keys.size(), 1u);
    EXPECT_EQ(rig.p().input.keys.front().code, 'x');
  }
}

TEST(VoicePlaybackTest, RepeatFormRepeatsUntilAKeyAndDropsIt) {
  struct Case {
    const char* request;
    const char* file;  // the recording there
    std::vector<std::string> plays;
  };
  const Case cases[] = {
      {"hello /R", "hello.wav", {"play hello.wav", "play hello.wav", "play hello.wav"}},
      {"hello /R", "HELLO.VOC", {"play hello.voc", "play hello.voc", "play hello.voc"}},
      // Without the blank the name loses its last letter.
      {"hello/R", "hell.wav", {"play hell.wav", "play hell.wav", "play hell.wav"}},
      {"hello/R", "hello.wav", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    VoiceRig rig(true);
    rig.recording(c.file, 100);
    // Rounds of 100 ms start at 0, 100 and 200; the key at 250 cuts the third, which makes three
    // play lines.
    rig.fe.waitMs(250).key('x');
    rig.play(c.request);
    EXPECT_EQ(rig.plays(), c.plays);
    // With no file there is nothing to repeat, and neither the clock nor the key is checked.
    if (!c.plays.empty()) {
      EXPECT_EQ(rig.fe.clockMs, 250);
      EXPECT_TRUE(rig.p().input.keys.empty());
    }
  }
}

TEST(VoicePlaybackTest, RepeatFormThroughTheDriverRunsUntilAKey) {
  VoiceRig rig(false, true);
  rig.dir.write("hello.unc", "x");
  rig.fe.waitMs(150).key('x');
  rig.play("hello /R");
  const std::string run = "run fsspeak.exe /P fscal0.165 hello.unc";
  // Each round leaves a play line and a run line, so this is two rounds.
  EXPECT_EQ(rig.plays(), (std::vector<std::string>{"play hello.unc", run, "play hello.unc", run}));
  // The key stays in the buffer.
  EXPECT_EQ(rig.p().input.keys.size(), 1u);
}

TEST(VoicePlaybackTest, SequenceFormPlaysTheNamesInOrder) {
  {
    VoiceRig rig(true);
    rig.recording("a.wav", 100);
    rig.recording("b.voc", 200);
    rig.recording("c.wav", 300);
    rig.play("a /M b missing c");
    // A name without a file is skipped and adds no time: 100 + 200 + 300 = 600 ms.
    EXPECT_EQ(rig.plays(), (std::vector<std::string>{"play a.wav", "play b.voc", "play c.wav"}));
    EXPECT_EQ(rig.fe.clockMs, 600);
  }
  {
    // After a key the rest still start, but nobody waits for them.
    VoiceRig rig(true);
    rig.recording("a.wav", 100);
    rig.recording("b.voc", 200);
    rig.recording("c.wav", 300);
    rig.fe.waitMs(150).key('x');
    rig.play("a /M b c");
    EXPECT_EQ(rig.plays(), (std::vector<std::string>{"play a.wav", "play b.voc", "play c.wav"}));
    // The key arrives 50 ms into the second recording. The third is started but not waited for, so
    // the clock stays at 150.
    EXPECT_EQ(rig.fe.clockMs, 150);
    EXPECT_TRUE(rig.p().input.keys.empty());
  }
  {
    // No digitized file: the driver plays each name that has a file.
    VoiceRig rig(false, true);
    for (const char* f : {"a.unc", "b.ula", "c.unc"}) rig.dir.write(f, "x");
    // Each name picks its own kind, and with it the calibration file: fscal0.165 for .unc and
    // fscal1.165 for .ula. The name "d" has no file and is skipped.
    rig.play("a /M b c d");
    EXPECT_EQ(rig.plays(),
              (std::vector<std::string>{"play a.unc", "run fsspeak.exe /P fscal0.165 a.unc",
                                        "play b.ula", "run fsspeak.exe /P fscal1.165 b.ula",
                                        "play c.unc", "run fsspeak.exe /P fscal0.165 c.unc"}));
  }
  {
    // A "/" of neither form plays nothing.
    VoiceRig rig(true);
    rig.recording("a.wav", 100);
    rig.play("a /X b");
    EXPECT_TRUE(rig.plays().empty());
  }
}

TEST(VoicePlaybackTest, SpeakerVoiceHoldsTheKeyboardForItsLength) {
  struct Case {
    size_t bytes;
    int64_t lengthMs;
  };
  // 16 572 bytes are eight seconds; the buffer holds 60 000 bytes at most.
  for (const Case c : {Case{16572, 8000}, Case{0, 0}, Case{70000, 28965}}) {
    SCOPED_TRACE(c.bytes);
    VoiceRig rig(false);
    rig.dir.write("hello.voi", std::string(c.bytes, '\x0F'));
    rig.fe.waitMs(100).key('x');
    rig.play("hello");
    EXPECT_EQ(rig.fe.clockMs, c.lengthMs);
    // The key typed meanwhile is not read.
    EXPECT_TRUE(rig.fe.inputLeft());
    EXPECT_EQ(rig.plays().empty(), c.bytes == 0);
  }
}

TEST(VoicePlaybackTest, MissingFilesAreReportedByTheDirectPlayers) {
  VoiceRig rig(false, true);
  // One key for each of the two messages.
  rig.fe.key(13).key(13);
  // These calls go past playVoice and its choice of a file. The given directory and extension are
  // dropped, so the message asks for gone.VOI.
  playSpeakerVoice(rig.p(), rig.voice, "dir\\gone.xyz");
  playFarPoint(rig.p(), rig.voice, FarPointKind::Ula, "gone");
  const std::vector<std::string> lines = rig.traceLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "message I cannot find the voice file gone.VOI"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "message I cannot find the voice file gone.ula"),
            lines.end());
}

TEST(VoicePlaybackTest, CalibrationFileGoneIsARunTimeError) {
  VoiceRig rig(true);
  rig.recording("hello.wav", 100);
  // Replaces the four bytes the rig wrote with a single one, which is why this comes after the rig
  // is built.
  rig.dir.write("sb.cal", std::string("\x01", 1));
  try {
    rig.play("hello");
    // Reached only when nothing was thrown.
    ADD_FAILURE() << "a short calibration file was read";
  } catch (const Termination& t) {
    EXPECT_EQ(t.kind, Termination::Kind::RunTimeError);
    EXPECT_EQ(t.exitCode, 100);
  }
}

TEST(VoicePlaybackTest, AdoptedCalibrationTurnsOnWhatTheLessonFound) {
  VoiceRig rig(false);
  // Clears the flags the rig has set, so that what is checked below comes from adoptCalibration
  // alone.
  rig.voice = VoiceState{};
  rig.dir.write("sb.cal", std::string(4, '\0'));
  // Only the .ula calibration is present, so that kind is turned on and the .unc kind stays off.
  // The speaker voice ends up on with no calibration file of its own here.
  rig.dir.write("fscal1.165", "x");
  adoptCalibration(rig.p(), rig.voice);
  EXPECT_TRUE(rig.voice.digitizedOn);
  EXPECT_FALSE(rig.voice.uncVoiceOn);
  EXPECT_TRUE(rig.voice.ulaVoiceOn);
  EXPECT_TRUE(rig.voice.speakerVoiceOn);
}

}  // namespace
}  // namespace lp::test
