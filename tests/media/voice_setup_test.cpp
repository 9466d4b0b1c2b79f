// The voice set-up played through a lesson's "{V" line: the calibration runs
// of a scripted stand-in for the voice driver, their order, the messages for
// its exit codes, the caution box, and "sb.cal".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media/voice_setup.h"
#include "media/voice_state.h"
#include "tests/media/media_command_rig.h"
#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kUlaRun = "run fsspeak.exe /S01 16572 fscal1.165";
constexpr const char* kUncRun = "run fsspeak.exe /S00 16572 fscal0.165";

// A stand-in driver that answers the ".ula" calibration with ULACODE and
// every other call with UNCCODE.
void writeDriver(const Lesson& lesson, int ulaCode, int uncCode) {
  lesson.dir.write("driver.sh", "case \"$1\" in\n  /S01|/SA1) exit " + std::to_string(ulaCode) +
                                    " ;;\n  *) exit " + std::to_string(uncCode) + " ;;\nesac\n");
}

const std::vector<std::string> kWithDriver = {"--voice-driver", "sh driver.sh"};

// The run and message lines of the trace, in order.
Lines voiceEvents(const RunResult& r) {
  Lines out;
  for (const std::string& line : r.trace) {
    if (line.rfind("run ", 0) == 0 || line.rfind("message ", 0) == 0) out.push_back(line);
  }
  return out;
}

RunResult playSetUp(const Lesson& lesson, const std::string& keys,
                    const std::vector<std::string>& options) {
  lesson.config();
  lesson.chapter("START.chp", "{V\nText\n{V\n#D0");
  return runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, keys, options);
}

TEST(VoiceSetUp, CalibrationExitCodesGiveTheirMessagesInOrder) {
  const struct {
    int ulaCode;
    int uncCode;
    std::vector<const char*> files;
    Lines events;
  } cases[] = {
      {1, 1, {"a.ula", "b.unc"}, {kUlaRun, kUncRun}},
      {1, 5, {"b.unc"}, {kUlaRun, kUncRun, "message Problem number 5 with the .UNC Voice Driver."}},
      {14,
       14,
       {"a.ula", "b.unc"},
       {kUlaRun, kUncRun, "message The CPU is too slow to run .UNC Voice Files",
        "message The CPU is too slow to run .ULA Voice Files"}},
      // "Too slow" is only told for a kind the lesson has files of.
      {14,
       14,
       {"a.ULA"},
       {kUlaRun, kUncRun, "message The CPU is too slow to run .ULA Voice Files"}},
      {0,
       14,
       {"b.unc"},
       {kUlaRun, kUncRun, "message The CPU is too slow to run .UNC Voice Files",
        "message Problem number 0 with the .ULA Voice Driver."}},
      {7,
       3,
       {"a.ula"},
       {kUlaRun, kUncRun, "message Problem number 3 with the .UNC Voice Driver.",
        "message Problem number 7 with the .ULA Voice Driver."}},
      // A 15 from the second run changes nothing.
      {1, 15, {"a.ula"}, {kUlaRun, kUncRun}},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    writeDriver(lesson, c.ulaCode, c.uncCode);
    for (const char* file : c.files) lesson.dir.write(file, "x");
    // A key for each message; the run then ends waiting at the chapter's end.
    std::string keys;
    for (const std::string& e : c.events) {
      if (e.rfind("message ", 0) == 0) keys += "Enter ";
    }
    const RunResult r = playSetUp(lesson, keys, kWithDriver);
    EXPECT_EQ(voiceEvents(r), c.events) << c.ulaCode << " " << c.uncCode;
    EXPECT_EQ(r.exitCode, 3) << c.ulaCode << " " << c.uncCode;
  }
}

TEST(VoiceSetUp, NoVoiceFilesNoCalibration) {
  Lesson lesson;
  writeDriver(lesson, 1, 1);
  lesson.dir.write("hello.voi", "x");
  EXPECT_EQ(voiceEvents(playSetUp(lesson, "", kWithDriver)), Lines{});
}

TEST(VoiceSetUp, AMissingDriverIsReportedOnceForFarPointFiles) {
  Lesson lesson;
  lesson.dir.write("a.unc", "x");
  const RunResult r = playSetUp(lesson, "Enter", {});
  EXPECT_EQ(voiceEvents(r), Lines{"message The FSSPEAK.EXE Voice Driver is missing."});
}

TEST(VoiceSetUp, WindowsSettingOnTheFirstRunShowsTheCautionAndStops) {
  Lesson lesson;
  writeDriver(lesson, 15, 1);
  lesson.dir.write("a.ula", "x");
  const RunResult r = playSetUp(lesson, "snap Enter snap", kWithDriver);
  EXPECT_EQ(voiceEvents(r), Lines{kUlaRun});
  ASSERT_GE(r.snapshots.size(), 2u);
  const Snapshot& caution = r.snapshots[0];
  EXPECT_EQ(caution.text(35, 8, 10), "CAUTION!!!");
  EXPECT_EQ(caution.text(13, 11, 53), "Enhanced Mode if the command TrapTimerPorts=False is ");
  EXPECT_EQ(caution.text(13, 18, 40), "              Press any key to continue.");
  EXPECT_EQ(caution.attr(13, 11), 0x4E);
  EXPECT_EQ(caution.attr(10, 7), 0x4F);
  EXPECT_EQ(caution.attr(70, 19), 0x4F);
  // The box and the calibration bar are gone again; the page is as before.
  const Snapshot& after = r.snapshots[1];
  EXPECT_EQ(after.text(1, 1, 4), "Text");
  EXPECT_EQ(after.row(8), std::string(80, ' '));
  EXPECT_EQ(after.row(25), std::string(80, ' '));
}

TEST(VoiceSetUp, TheSoundCardIsKeptInSbCal) {
  // Headless, the card answers when the output file stands for it.
  Lesson lesson;
  lesson.dir.write("hello.WAV", "x");
  lesson.dir.write("sb.cal", "old!");
  playSetUp(lesson, "", {});
  EXPECT_EQ(lesson.dir.read("sb.cal"), "old!");

  playSetUp(lesson, "", {"--audio-out", lesson.dir.path("out.wav")});
  const std::string cal = lesson.dir.read("sb.cal");
  ASSERT_EQ(cal.size(), 4u);
  EXPECT_EQ(cal.substr(0, 2), std::string("\x01\x00", 2));
}

TEST(VoiceSetUp, SbCalIsReplacedByANewFileNeverRewrittenInPlace) {
  Lesson lesson;
  lesson.dir.write("hello.WAV", "x");
  lesson.dir.write("sb.cal", "old!");
  // A second name for the old file sees whether its bytes were overwritten.
  std::filesystem::create_hard_link(lesson.dir.path("sb.cal"), lesson.dir.path("keep.cal"));
  playSetUp(lesson, "", {"--audio-out", lesson.dir.path("out.wav")});
  EXPECT_EQ(lesson.dir.read("sb.cal"), std::string("\x01\x00\x01\x00", 4));
  EXPECT_EQ(lesson.dir.read("keep.cal"), "old!");
}

TEST(VoiceSetUp, SbCalThatIsAFifoIsNotWrittenThrough) {
  Lesson lesson;
  lesson.dir.write("hello.WAV", "x");
  ASSERT_EQ(::mkfifo(lesson.dir.path("sb.cal").c_str(), 0644), 0);
  // With a reader the FIFO would take the bytes; without one, the open would block.
  const int reader = ::open(lesson.dir.path("sb.cal").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const RunResult r = playSetUp(lesson, "Enter", {"--audio-out", lesson.dir.path("out.wav")});
  char got = 0;
  EXPECT_LE(::read(reader, &got, 1), 0);
  ::close(reader);
  EXPECT_TRUE(traceHasLine(r, "error 5"));
  EXPECT_EQ(r.exitCode, 1);
}

TEST(VoiceSetUp, CalibrationModeZeroAsksForTheOtherCommandForm) {
  MediaRig rig;
  rig.dir.write("driver.sh", "exit 1\n");
  rig.dir.write("a.ula", "x");
  rig.p().audio.voiceDriverCommand = "sh driver.sh";
  rig.voice.calibrationMode = 0;
  setUpVoice(rig.p(), rig.voice);
  EXPECT_EQ(rig.traceLines(), (Lines{"run fsspeak.exe /SA1 16572 fscal1.165",
                                     "run fsspeak.exe /SA0 16572 fscal0.165"}));
  EXPECT_TRUE(rig.voice.ulaVoiceOn && rig.voice.uncVoiceOn && rig.voice.speakerVoiceOn);
  EXPECT_FALSE(rig.voice.digitizedOn || rig.voice.windowsBlocksVoice);
}

}  // namespace
}  // namespace lp::test
