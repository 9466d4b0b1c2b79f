// "#I" in a lesson: where the include file is looked for, its refusals with
// their messages, a damaged file, and the settings it brings to the page end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/lesson_settings.h"
#include "engine/settings/include_file.h"
#include "tests/scenario/lessonplay_lesson.h"
#include "tools/lnkit/include_format.h"

namespace lp::test {
namespace {

std::vector<uint8_t> includeFile(void (*change)(LessonSettings&) = nullptr) {
  LessonSettings s;
  setDefaultSettings(s);
  if (change) change(s);
  return buildIncludeFile(s);
}

// The include file's changes that show on the bottom bar.
void barChanges(LessonSettings& s) {
  s.labelNext = "Onward";
  s.labelQuit = "Stop";
  s.labelHelp = "";
  s.navFg = 1;
  s.navBg = 3;
  s.navSelFg = 14;
  s.navSelBg = 5;
}

TEST(LessonplayInclude, MessagesForNamesAndFilesThatCannotBeUsed) {
  std::vector<uint8_t> old = includeFile();
  old[2] = 0x04;
  std::vector<uint8_t> other = includeFile();
  other[3] = 'X';
  const struct {
    const char* command;
    const char* file;  // written beside the lesson, or null
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"#Icolours", nullptr, {}, "Include file colours.INC was not found."},
      {"#Ic:\\lesson\\sub\\colours.set", nullptr, {}, "Include file colours.INC was not found."},
      // A comma after the keyword is part of the name.
      {"#I,colours", "colours.INC", includeFile(), "Include file ,colours.INC was not found."},
      // The name with its extension is cut to 20 characters.
      {"#Iabcdefghijklmnopqrstu", nullptr, {}, "Include file abcdefghijklmnopqrst was not found."},
      {"#IOLD", "OLD.INC", old, "The OLD.INC format is no longer supported. Please re-create."},
      {"#IBAD", "BAD.INC", other, "BAD.INC is not an Include file."},
      {"#ITINY", "TINY.INC", {0x03, 0x49}, "TINY.INC is not an Include file."},
      {"#Ibad*", nullptr, {}, "Wild cards are not supported."},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    if (c.file) lesson.dir.write(c.file, c.bytes);
    const RunResult r = lesson.play(std::string(c.command) + "\nafter", "Enter");
    EXPECT_TRUE(traceHasLine(r, std::string("message ") + c.message)) << c.command;
    // The chapter goes on after the message.
    EXPECT_EQ(r.last().text(1, 1, 5), "after") << c.command;
    EXPECT_EQ(r.exitCode, 3) << c.command;
  }
}

TEST(LessonplayInclude, AFileCutShortEndsTheProgramThroughTheErrorScreen) {
  Lesson lesson;
  std::vector<uint8_t> bytes = includeFile();
  bytes.resize(1000);
  lesson.dir.write("SHORT.INC", bytes);
  const RunResult r = lesson.play("#ISHORT\nafter", "snap Enter");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(traceHasLine(r, "error 100"));
  ASSERT_FALSE(r.snapshots.empty());
  EXPECT_NE(r.snapshots.front().row(11).find("ABNORMAL EXIT"), std::string::npos);
  EXPECT_EQ(r.snapshots.front().row(1).find("after"), std::string::npos);
}

TEST(LessonplayInclude, TheLoadedSettingsShowOnTheBottomBar) {
  Lesson lesson;
  lesson.dir.write("BAR.INC", includeFile(barChanges));
  // Found in the current directory whatever drive, directory or extension the line gives.
  const Snapshot s = lesson.play("Page\n#Ic:\\any\\BAR.xyz\n#WH").last();
  const std::string bar = s.row(25);
  EXPECT_EQ(s.text(65, 25, 12), "   Onward   ");
  EXPECT_EQ(s.attr(65, 25), makeAttr(14, 5));
  EXPECT_EQ(s.text(5, 25, 12), "    Stop    ");
  EXPECT_EQ(s.attr(5, 25), makeAttr(1, 3));
  // The empty Help label leaves an empty item where Help stands.
  EXPECT_EQ(bar.find("Help"), std::string::npos);
  EXPECT_EQ(s.text(35, 25, 12), std::string(12, ' '));
}

TEST(LessonplayInclude, IgnoredWithoutTheExtendedCommandsAndKeptAcrossChapters) {
  Lesson lesson;
  lesson.dir.write("BAR.INC", includeFile(barChanges));
  const Snapshot basic = lesson.play("#IBAR\n#W", "", 0).last();
  EXPECT_EQ(basic.text(65, 25, 12), "    Next    ");

  Lesson chained;
  chained.dir.write("BAR.INC", includeFile(barChanges));
  chained.config();
  chained.chapter("START.chp", "#IBAR\n#JF,SECOND");
  chained.chapter("SECOND.chp", "Second\n#W");
  const Snapshot second = chained.run("").last();
  EXPECT_EQ(second.text(1, 1, 6), "Second");
  EXPECT_EQ(second.text(65, 25, 12), "   Onward   ");
}

TEST(LessonplayInclude, VoiceTurnedOnRunsTheCalibrationFormTheFileNames) {
  const struct {
    uint8_t form;
    const char* ulaRun;
    const char* uncRun;
  } cases[] = {
      {0, "run fsspeak.exe /SA1 16572 fscal1.165", "run fsspeak.exe /SA0 16572 fscal0.165"},
      {1, "run fsspeak.exe /S01 16572 fscal1.165", "run fsspeak.exe /S00 16572 fscal0.165"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    LessonSettings s;
    setDefaultSettings(s);
    s.voiceOnInclude = true;
    s.voiceCalibrationForm = c.form;
    lesson.dir.write("VOICE.INC", buildIncludeFile(s));
    lesson.dir.write("driver.sh", "exit 1\n");
    lesson.dir.write("hi.unc", "x");
    lesson.config();
    lesson.chapter("START.chp", "#IVOICE\n#D0");
    const RunResult r = runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, "",
                                   {"--voice-driver", "sh driver.sh"});
    std::vector<std::string> runs;
    for (const std::string& line : r.trace) {
      if (line.rfind("run ", 0) == 0) runs.push_back(line);
    }
    EXPECT_EQ(runs, (std::vector<std::string>{c.ulaRun, c.uncRun})) << int{c.form};
  }
}

}  // namespace
}  // namespace lp::test
