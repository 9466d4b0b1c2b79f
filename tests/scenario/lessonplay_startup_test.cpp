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
      {"tut.cnf", "other.cnf", "tut.cnf"},
      {"tut.abc", "other.cnf", "tut.abc.cnf"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config(5, c.file);
    lesson.chapter("START.chp", kBellChapter);
    const RunResult r = lesson.run("Enter", {c.arg});
    const int expected = c.missing.empty() ? 0 : 1;  // a start that failed
    EXPECT_EQ(r.exitCode, expected) << c.arg;
    EXPECT_EQ(traceHasLine(r, "bell"), c.missing.empty()) << c.arg;
    if (!c.missing.empty()) {
      EXPECT_TRUE(traceHasLine(r, "message " + c.missing + " was not found.")) << c.arg;
      EXPECT_EQ(r.errors, "lessonplay: " + c.missing + ": not found\n") << c.arg;
    }
    EXPECT_EQ(r.trace.back(), "exit " + std::to_string(expected));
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
    EXPECT_EQ(r.exitCode, c.runs ? 0 : 1);
    EXPECT_EQ(traceHasLine(r, "bell"), c.runs) << c.args.size();
    // Without "/S" the chapter is found beside the configuration: the
    // message and the line on standard error say how to play it.
    EXPECT_EQ(traceHasLine(r,
                           "message I cannot find the file START; /S plays the lesson from "
                           "its folder"),
              !c.runs);
    EXPECT_EQ(r.errors, c.runs ? ""
                               : "lessonplay: START: not found here, but beside the "
                                 "configuration: /S plays the lesson from its own folder\n");
  }
}

// Letter case is forgiven in every part of a name, an absolute one too: the
// configuration, its folder and the chapter beside it.
TEST(LessonplayStartup, AbsoluteNameInAnotherLetterCaseFindsTheLesson) {
  Lesson lesson;
  lesson.config(5, "Lessons/Tut.Cnf");
  lesson.chapter("Lessons/START.chp", kBellChapter);
  const RunResult r = lesson.run("Enter", {lesson.dir.path("LESSONS/TUT.CNF"), "/S"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(traceHasLine(r, "bell"));
  EXPECT_EQ(r.errors, "");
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
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(traceHasLine(
      r, "message Wrong format. Please update TUT.CNF with LNAUTHOR \"Configure\" option"));
  EXPECT_EQ(r.errors, "lessonplay: TUT.CNF: a configuration of the older layout (update it)\n");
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
  EXPECT_EQ(r.errors, "lessonplay: TUT.CNF: damaged at byte 39 (read past the end)\n");
}

TEST(LessonplayStartup, FirstChapterThatCannotBeFoundEndsTheProgram) {
  Lesson lesson;
  lesson.config();
  const RunResult r = lesson.run("Enter");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(traceHasLine(r, "message I cannot find the file START"));
  EXPECT_EQ(r.errors, "lessonplay: START: not found\n");
}

// Files that are not a configuration are named for what they are, and the
// start fails with exit code 1 and one line on standard error. A name that
// is there as given is not taken for one without its ".cnf".
TEST(LessonplayStartup, FileOfAnotherKindIsNamedForWhatItIs) {
  std::string notConfig(41, '\0');
  notConfig[4] = 7;  // a first chapter name holding a blank: another kind of file
  notConfig.replace(5, 7, "tals of");
  const struct {
    std::string arg;
    std::string message;
    std::string errors;
  } cases[] = {
      {"QUIZ.CNF", "QUIZ.CNF is not a lesson configuration.",
       "lessonplay: QUIZ.CNF: not a lesson configuration\n"},
      {"BIG.CNF", "BIG.CNF is not a lesson configuration.",
       "lessonplay: BIG.CNF: not a lesson configuration\n"},
      {"DEMO.QIZ", "DEMO.QIZ is a question file: quizplay plays it.",
       "lessonplay: DEMO.QIZ: a question file: quizplay plays it\n"},
      {"lessons", "lessons is a folder, not a lesson configuration.",
       "lessonplay: lessons: a folder, not a lesson configuration\n"},
      {"DIR.CNF", "DIR.CNF is a folder, not a lesson configuration.",
       "lessonplay: DIR.CNF: a folder, not a lesson configuration\n"},
      {"README.md", "README.md is not a lesson configuration.",
       "lessonplay: README.md: not a lesson configuration\n"},
      {"notes", "notes is not a lesson configuration.",
       "lessonplay: notes: not a lesson configuration\n"},
      {"tut.abc", "tut.abc is a lesson configuration without the extension .CNF.",
       "lessonplay: tut.abc: a lesson configuration without the extension .CNF\n"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.dir.write("QUIZ.CNF", notConfig);
    lesson.dir.write("BIG.CNF", std::string(kMaxConfigBytes + 1, '\x01'));
    lesson.dir.write("DEMO.QIZ", notConfig);
    lesson.dir.write("lessons/START.chp", kBellChapter);
    lesson.dir.write("DIR.CNF/START.chp", kBellChapter);
    lesson.dir.write("README.md", "# A lesson\n\nPlay it with lessonplay TUT.CNF.\n");
    lesson.dir.write("notes", std::string(60, '\x01'));
    lesson.config(5, "tut.abc");
    const RunResult r = lesson.run("Enter", {c.arg});
    EXPECT_EQ(r.exitCode, 1) << c.arg;
    EXPECT_TRUE(traceHasLine(r, "message " + c.message)) << c.arg;
    EXPECT_EQ(r.errors, c.errors);
  }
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

  // Esc in the prompt ends the program quietly.
  const RunResult escaped = lesson.run("Esc", {});
  EXPECT_EQ(escaped.exitCode, 0);
  EXPECT_FALSE(traceHasLine(escaped, "bell"));
}

TEST(LessonplayStartup, BreakShowsTheBreakScreenAndEndsWith255) {
  Lesson lesson;
  const RunResult r = lesson.play("Waiting", "Ctrl-Break snap Enter");
  EXPECT_EQ(r.exitCode, 255);
  ASSERT_FALSE(r.snapshots.empty());
  EXPECT_NE(r.snapshots.front().row(12).find("BREAK KEY PRESSED"), std::string::npos);
  EXPECT_TRUE(traceHasLine(r, "error 255"));
  EXPECT_EQ(r.trace.back(), "exit 255");
  EXPECT_EQ(r.errors, "lessonplay: stopped by a break (Ctrl-C or Ctrl-Break)\n");
}

TEST(LessonplayStartup, RunningOutOfInputEndsWith3) {
  Lesson lesson;
  const RunResult r = lesson.play("Waiting");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.last().text(1, 1, 7), "Waiting");
  EXPECT_EQ(r.trace.back(), "exit 3");
  EXPECT_EQ(r.errors, "");  // the script's end is no failure of the lesson
}

// --start: another chapter than the configuration's first, and a page of it.
TEST(LessonplayStartup, StartOptionBeginsAtTheChapterAndPageGiven) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", "#C1,R5\nThe first chapter\n#D0");
  lesson.chapter("TWO.chp",
                 "#EF\n#C1,R5\nPage one\n#W\n%\n#EF\n#C1,R5\nPage two\n#W\n%\n#EF\n"
                 "#C1,R5\nPage three\n#W\n");
  const struct {
    std::string start;
    std::string shown;
  } cases[] = {
      {"TWO", "Page one"},
      {"TWO:1", "Page one"},
      {"TWO:3", "Page three"},
      {"two:2", "Page two"},
  };
  for (const auto& c : cases) {
    const RunResult r =
        runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, "snap", {"--start", c.start});
    ASSERT_FALSE(r.snapshots.empty()) << c.start;
    EXPECT_EQ(r.snapshots.front().text(1, 5, static_cast<int>(c.shown.size())), c.shown) << c.start;
  }
  for (const char* bad : {"TWO:0", "TWO:x", ":2"}) {
    const RunResult r =
        runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, "snap", {"--start", bad});
    EXPECT_NE(r.exitCode, 0) << bad;
    EXPECT_NE(r.errors.find("--start takes CHAPTER"), std::string::npos) << r.errors;
  }
  // A page past the chapter's last is refused as a wrong option, before
  // anything is played, and the line says how many pages there are.
  for (const char* past : {"TWO:4", "TWO:40", "START:2"}) {
    const RunResult r =
        runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, "snap", {"--start", past});
    EXPECT_EQ(r.exitCode, 2) << past;
    const bool two = std::string(past).starts_with("TWO");
    EXPECT_EQ(r.errors, two ? "lessonplay: TWO.chp: --start page " + std::string(past + 4) +
                                  " is past the chapter's end: it has 3 pages\n"
                            : "lessonplay: START.chp: --start page 2 is past the chapter's end: "
                              "it has 1 page\n")
        << past;
    EXPECT_TRUE(r.trace.empty() || r.trace.back() == "exit 2") << past;
  }
}

}  // namespace
}  // namespace lp::test
