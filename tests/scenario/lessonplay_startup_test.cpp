// The lesson player's start: choosing and reading the configuration file,
// "/S", the command sets of the format byte, and the ends of the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// The first chapter rings the bell, so the trace shows that it ran.
constexpr const char* kBellChapter = "#NB";

TEST(LessonplayStartup, ConfigurationNameGetsItsExtensionWhenItHasNone) {
  const struct {
    std::string arg;
    std::string file;
    std::string missing;  // the name reported missing, empty when the lesson runs
  } cases[] = {
      {"tut", "tut.cnf", ""},
      {"tut.cnf", "tut.cnf", ""},
      {"TUT.CNF", "TUT.CNF", ""},
      {"tut.Cnf", "tut.Cnf", ""},
      {"tut.abc", "tut.abc.cnf", ""},
      {"tut.abc", "tut.abc", "tut.abc.cnf"},
      {"tut.cnf", "other.cnf", "tut.cnf"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config(5, c.file);
    lesson.chapter("START.chp", kBellChapter);
    const RunResult r = lesson.run("Enter", {c.arg});
    EXPECT_EQ(r.exitCode, 0) << c.arg;
    EXPECT_EQ(traceHasLine(r, "bell"), c.missing.empty()) << c.arg;
    if (!c.missing.empty()) {
      EXPECT_TRUE(traceHasLine(r, "message " + c.missing + " was not found.")) << c.arg;
    }
    EXPECT_EQ(r.trace.back(), "exit 0");
  }
}

TEST(LessonplayStartup, CapitalSLooksForTheChapterBesideTheConfiguration) {
  const struct {
    std::vector<std::string> args;
    bool runs;
  } cases[] = {
      {{"lessons/TUT.CNF", "/S"}, true},
      {{"lessons/TUT.CNF"}, false},
      {{"lessons/TUT.CNF", "/s"}, false},
      {{"lessons/TUT.CNF", "/S", "extra"}, true},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config(5, "lessons/TUT.CNF");
    lesson.chapter("lessons/START.chp", kBellChapter);
    const RunResult r = lesson.run("Enter", c.args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(traceHasLine(r, "bell"), c.runs) << c.args.size();
    EXPECT_EQ(traceHasLine(r, "message I cannot find the file START"), !c.runs);
  }
}

TEST(LessonplayStartup, FormatByteSelectsTheCommandSet) {
  // "#L" needs the advanced set; "#T" is silenced by the reduced one.
  const struct {
    std::optional<uint8_t> format;
    bool advanced;
    bool reduced;
  } cases[] = {
      {0, false, false},  {4, false, false}, {2, false, true},  {3, false, true},
      {14, false, false}, {5, true, false},  {24, true, false}, {99, false, false},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play("#TTitle\n#LAdvanced", "", c.format);
    const Snapshot& s = r.last();
    EXPECT_EQ(s.text(1, 4, 8) == "Advanced", c.advanced) << int(*c.format);
    EXPECT_EQ(s.ch(1, 1) == 201, !c.reduced) << int(*c.format);  // the title box's corner
  }
}

TEST(LessonplayStartup, ConfigurationOfTheOlderLayoutIsRefused) {
  Lesson lesson;
  lesson.config(std::nullopt);  // exactly 40 bytes
  lesson.chapter("START.chp", kBellChapter);
  const RunResult r = lesson.run("Enter");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(traceHasLine(
      r, "message Wrong format. Please update TUT.CNF with LNAUTHOR \"Configure\" option"));
  EXPECT_FALSE(traceHasLine(r, "bell"));
}

TEST(LessonplayStartup, ShortConfigurationEndsWithTheReadErrorScreen) {
  Lesson lesson;
  lesson.dir.write("TUT.CNF", std::string(39, '\x01'));
  const RunResult r = lesson.run("snap Enter");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(traceHasLine(r, "error 100"));
  ASSERT_FALSE(r.snapshots.empty());
  const Snapshot& s = r.snapshots.front();
  EXPECT_NE(s.row(11).find("ABNORMAL EXIT"), std::string::npos);
  EXPECT_NE(s.row(14).find("Error: 100, Disk read error (past end of file?)"), std::string::npos);
  EXPECT_EQ(r.trace.back(), "exit 1");
}

TEST(LessonplayStartup, FirstChapterThatCannotBeFoundEndsTheProgram) {
  Lesson lesson;
  lesson.config();
  const RunResult r = lesson.run("Enter");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(traceHasLine(r, "message I cannot find the file START"));
}

TEST(LessonplayStartup, WithoutANameTheLearnerIsAskedForOne) {
  Lesson lesson;
  lesson.config(5, "TUT.CNF");
  lesson.chapter("START.chp", kBellChapter);
  // The answer's directory and extension are dropped and ".CNF" is put on.
  const RunResult asked = lesson.run("snap \"x/tut.txt\" Enter", {});
  EXPECT_EQ(asked.exitCode, 0);
  EXPECT_TRUE(traceHasLine(asked, "bell"));
  ASSERT_FALSE(asked.snapshots.empty());
  const Snapshot& start = asked.snapshots.front();
  EXPECT_NE(start.row(2).find("* * *  Lernova  Tutorials  * * *"), std::string::npos);
  EXPECT_EQ(start.ch(40, 10), 178);

  const RunResult empty = lesson.run("Enter", {});
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_FALSE(traceHasLine(empty, "bell"));
}

TEST(LessonplayStartup, BreakShowsTheBreakScreenAndEndsWith255) {
  Lesson lesson;
  const RunResult r = lesson.play("Waiting", "Ctrl-Break snap Enter");
  EXPECT_EQ(r.exitCode, 255);
  ASSERT_FALSE(r.snapshots.empty());
  EXPECT_NE(r.snapshots.front().row(12).find("BREAK KEY PRESSED"), std::string::npos);
  EXPECT_TRUE(traceHasLine(r, "error 255"));
  EXPECT_EQ(r.trace.back(), "exit 255");
}

TEST(LessonplayStartup, RunningOutOfInputEndsWith3) {
  Lesson lesson;
  const RunResult r = lesson.play("Waiting");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.last().text(1, 1, 7), "Waiting");
  EXPECT_EQ(r.trace.back(), "exit 3");
}

}  // namespace
}  // namespace lp::test
