// "#U" and "#Z" in whole lessons: the command line run through the shell,
// which command sets allow "#Z", "/S" in front of the program, and the quiz
// player started by name from a lesson.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOfFile(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LessonplayProgram, UAlwaysAndZOnlyWithAdvancedCommandsRunTheirLine) {
  const struct {
    uint8_t formatByte;
    const char* script;
    bool runs;
  } cases[] = {
      {5, "#Uecho,made > made.txt", true},  {14, "#Uecho,made > made.txt", true},
      {2, "#Uecho,made > made.txt", true},  {5, "#Zecho,made > made.txt", true},
      {24, "#Zecho,made > made.txt", true}, {14, "#Zecho,made > made.txt", false},
      {2, "#Zecho,made > made.txt", false},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(c.script, "", c.formatByte);
    const std::string where = std::string(c.script) + " format " + std::to_string(c.formatByte);
    EXPECT_EQ(lesson.dir.read("made.txt"), c.runs ? "made\n" : "") << where;
    EXPECT_EQ(traceHasLine(r, "run echo made > made.txt"), c.runs) << where;
    EXPECT_FALSE(fs::exists(lesson.dir.path("~lntemp.001"))) << where;
    EXPECT_EQ(r.exitCode, 3) << where;  // the lesson went on to the "#D0" after it
  }
}

TEST(LessonplayProgram, ZUsesTheFirstFreeSwapFileNameAndSkipsWhenNoneIsLeft) {
  const struct {
    int present;  // swap files there already: ~lntemp.001 up to this digit
    const char* seen;
  } cases[] = {{0, "~lntemp.001"}, {1, "~lntemp.002"}, {8, "~lntemp.009"}, {9, nullptr}};
  for (const auto& c : cases) {
    Lesson lesson;
    for (int d = 1; d <= c.present; ++d) lesson.dir.write("~lntemp.00" + std::to_string(d), "");
    const RunResult r = lesson.play("#Zls,-A > seen.txt\nAfter");
    const std::string seen = lesson.dir.read("seen.txt");
    if (c.seen == nullptr) {
      EXPECT_FALSE(fs::exists(lesson.dir.path("seen.txt")));
      EXPECT_FALSE(r.traceHas("run "));
    } else {
      EXPECT_NE(seen.find(c.seen), std::string::npos) << seen;
      EXPECT_FALSE(fs::exists(lesson.dir.path(c.seen))) << c.seen;
    }
    for (int d = 1; d <= c.present; ++d)
      EXPECT_TRUE(fs::exists(lesson.dir.path("~lntemp.00" + std::to_string(d)))) << d;
    EXPECT_EQ(r.last().text(1, 1, 5), "After") << c.present;
  }
}

TEST(LessonplayProgram, UnderSTheProgramIsTakenFromTheConfigurationFolder) {
  Lesson lesson;
  lesson.config(5, "lesson/TUT.CNF");
  lesson.chapter("lesson/START.chp", "#Uprog.sh,one two\n#D0");
  lesson.dir.write("lesson/prog.sh", "echo \"$@\" > ran.txt\n");
  fs::permissions(lesson.dir.path("lesson/prog.sh"), fs::perms::owner_exec, fs::perm_options::add);
  const RunResult r = lesson.run("", {"lesson/TUT.CNF", "/S"});
  EXPECT_TRUE(traceHasLine(r, "run lesson/prog.sh one two"));
  // The program runs in the lesson's current directory, not in its own.
  EXPECT_EQ(lesson.dir.read("ran.txt"), "one two\n");
}

// Whoever plays a lesson disk they did not make: every way a lesson runs a
// command line is refused and traced, and the lesson goes on.
TEST(LessonplayProgram, NoProgramsRefusesEveryCommandLineAndTheLessonGoesOn) {
  const struct {
    const char* lines;
    const char* keys;
    const char* refused;
  } cases[] = {
      {"#Uecho,made > made.txt", "", "refused echo made > made.txt"},
      {"#Zecho,made > made.txt", "", "refused echo made > made.txt"},
      // The page end's DOS option, through "u" at the bar.
      {"#Fecho,made > made.txt\n#WD", "\"u\" \"n\"", "refused echo made > made.txt"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config();
    lesson.chapter("START.chp", std::string(c.lines) + "\nAfter\n#D0");
    const RunResult r =
        runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, c.keys, {"--no-programs"});
    EXPECT_TRUE(traceHasLine(r, c.refused)) << c.lines;
    EXPECT_FALSE(r.traceHas("run ")) << c.lines;
    EXPECT_FALSE(fs::exists(lesson.dir.path("made.txt"))) << c.lines;
    EXPECT_FALSE(fs::exists(lesson.dir.path("~lntemp.001"))) << c.lines;
    EXPECT_EQ(r.exitCode, 3) << c.lines;  // it went on to the "#D0" at the end
    bool shown = false;
    for (int row = 1; row <= 25; ++row) shown = shown || r.last().row(row).find("After") == 0;
    EXPECT_TRUE(shown) << c.lines;
  }
}

// The real players, started as programs: the quiz player is found beside the
// lesson player (as installed) or in its own folder of the build tree.
TEST(LessonplayProgram, QuizplayNamedInALessonIsOurQuizPlayer) {
  TempDir installed;
  fs::copy_file(LP_LESSONPLAY_BIN, installed.path("lessonplay"));
  fs::copy_file(LP_QUIZPLAY_BIN, installed.path("quizplay"));
  const struct {
    std::string lessonplay;
    const char* line;
    const char* run;
  } cases[] = {
      {LP_LESSONPLAY_BIN, "#Uquizplay,demo.qiz /LN", "run quizplay demo.qiz /LN"},
      {installed.path("lessonplay"), "#UQUIZPLAY.EXE,demo.qiz", "run QUIZPLAY.EXE demo.qiz"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config();
    lesson.chapter("START.chp", std::string(c.line) + "\n#D0");
    lesson.dir.write("demo.qiz", "");
    const std::string command = "cd '" + lesson.dir.path() + "' && '" + c.lessonplay +
                                "' --keys '' --trace trace.txt TUT.CNF >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.line;
    EXPECT_EQ(WEXITSTATUS(status), 3) << c.line;
    // The child's own end comes between the run and the lesson's end: our quiz
    // player reads the empty quiz file, stops at the error screen of its read
    // and finds no key there.
    const std::vector<std::string> expected = {c.run,    "error 100",    "end-of-input",
                                               "exit 3", "end-of-input", "exit 3"};
    EXPECT_EQ(linesOfFile(lesson.dir.path("trace.txt")), expected) << c.line;
  }
}

// Headless, the caller's standard input and output are the caller's own (a
// dump sent to standard output, say): a program started by the lesson reads
// an empty standard input and writes to standard error.
TEST(LessonplayProgram, HeadlessAProgramReadsNothingAndWritesToStandardError) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", "#Ush,child.sh\nAfter\n#D0");
  lesson.dir.write("child.sh", "cat > got.txt\necho CHILD OUTPUT\necho CHILD ERROR >&2\n");
  const std::string command = "cd '" + lesson.dir.path() + "' && printf 'caller input\\n' | '" +
                              LP_LESSONPLAY_BIN +
                              "' --keys '' --dump /dev/stdout --trace trace.txt TUT.CNF"
                              " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(linesOfFile(lesson.dir.path("trace.txt")),
            (std::vector<std::string>{"run sh child.sh", "end-of-input", "exit 3"}));
  EXPECT_EQ(lesson.dir.read("got.txt"), "");
  EXPECT_EQ(lesson.dir.read("err.txt"), "CHILD OUTPUT\nCHILD ERROR\n");
  // Standard output holds the dump and nothing else.
  std::string error;
  const std::vector<Snapshot> shots = parseSnapshots(lesson.dir.read("out.txt"), &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_EQ(shots[0].text(1, 1, 5), "After");
}

// A quiz player started by the lesson is no outside program: its trace goes
// on in the lesson player's, standard output too.
TEST(LessonplayProgram, HeadlessQuizplayTracesWhereTheLessonPlayerDoes) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", "#Uquizplay,demo.qiz\n#D0");
  lesson.dir.write("demo.qiz", "");
  const std::string command = "cd '" + lesson.dir.path() + "' && '" + LP_LESSONPLAY_BIN +
                              "' --keys '' --trace /dev/stdout TUT.CNF >out.txt 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  const std::vector<std::string> expected = {
      "run quizplay demo.qiz", "error 100", "end-of-input", "exit 3", "end-of-input", "exit 3"};
  EXPECT_EQ(linesOfFile(lesson.dir.path("out.txt")), expected);
}

}  // namespace
}  // namespace lp::test
