// The lesson player's main routine: its own options, the start-up
// self-check's warnings, and the end of input inside the error screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "apps/lessonplay/lessonplay_main.h"
#include "apps/quizplay/quizplay_main.h"
#include "apps/shared/player_main.h"
#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// Calls the main routine directly with an empty program path and no lesson folder, so each case
// has to be settled from the arguments alone. "--keys" stands last without its value, which is
// refused with 2 just like an unknown option.
TEST(LessonplayMain, OptionsOfItsOwnEndBeforeAnyScreen) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"--help"}, 0},
      {{"--version"}, 0},
      {{"--no-such-option"}, 2},
      {{"--keys"}, 2},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = lessonplayMain(c.args, "");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.exitCode) << c.args.front();
    // Help and version text must arrive on standard output, a refusal on standard error; only the
    // stream that belongs to the exit code is checked.
    EXPECT_FALSE((c.exitCode == 0 ? out : err).empty()) << c.args.front();
  }
}

// Outside a headless run, a file named on the command line that cannot be
// played ends the run before the terminal is taken (here there is none to
// take): exit code 1, its one line on standard error, and the trace's last
// line, with no message box. The drives of --drive count.
TEST(LessonplayMain, AFileOnTheCommandLineIsJudgedBeforeTheTerminalIsTaken) {
  Lesson lesson;
  lesson.dir.write("SHORT.CNF", std::string(20, '\x01'));
  lesson.dir.write("README.md", "# A lesson\n");
  const std::string trace = lesson.dir.path("start.trace");
  const std::string drive = "C=" + lesson.dir.path();
  const struct {
    bool quizplay;
    std::vector<std::string> args;
    std::string errors;
  } cases[] = {
      {false,
       {lesson.dir.path("nosuch.CNF")},
       "lessonplay: " + lesson.dir.path("nosuch.CNF") + ": not found\n"},
      {false,
       {"--drive", drive, "C:\\README.md"},
       "lessonplay: C:\\README.md: not a lesson configuration\n"},
      {false,
       {"--drive", drive, "C:\\SHORT.CNF", "/S"},
       "lessonplay: C:\\SHORT.CNF: damaged at byte 20 (read past the end)\n"},
      {true,
       {lesson.dir.path("nosuch.qiz")},
       "quizplay: " + lesson.dir.path("nosuch.qiz") + ": not found\n"},
      {true,
       {"--drive", drive, "C:\\SHORT.CNF"},
       "quizplay: C:\\SHORT.CNF: a lesson configuration: lessonplay plays it\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--trace", trace};
    args.insert(args.end(), c.args.begin(), c.args.end());
    testing::internal::CaptureStderr();
    const int code = c.quizplay ? quizplayMain(args, "") : lessonplayMain(args, "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors);
    EXPECT_EQ(code, 1) << c.errors;
    EXPECT_EQ(lesson.dir.read("start.trace"), "exit 1\n") << c.errors;
    std::filesystem::remove(trace);
  }
}

TEST(LessonplayMain, SelfCheckWarnsOfAModifiedOrUnreadableProgramFile) {
  Lesson lesson;
  lesson.config();
  // The chapter has no wait of its own, so the single Enter in the script is left for the warning.
  lesson.chapter("START.chp", "#NB");
  lesson.dir.write("unstamped.exe", std::string("no trailer here"));
  const struct {
    std::string selfPath;
    std::string message;
  } cases[] = {
      {lesson.dir.path("unstamped.exe"), "Warning: this program file has been modified."},
      {lesson.dir.path("missing.exe"), "Warning: this program file cannot be checked."},
  };
  for (const auto& c : cases) {
    const std::string trace = lesson.dir.path("self.trace");
    // "/S": the chapter lies beside the configuration, wherever the test runs.
    const int code = lessonplayMain(
        {"--keys", "Enter", "--trace", trace, lesson.dir.path("TUT.CNF"), "/S"}, c.selfPath);
    const std::string lines = lesson.dir.read("self.trace");
    EXPECT_EQ(code, 0) << c.selfPath;
    EXPECT_NE(lines.find("message " + c.message + "\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("bell\n"), std::string::npos) << lines;  // the lesson still runs
    // Both cases share one trace path; without the removal, a second run that wrote no trace would
    // be judged by the first run's lines.
    std::filesystem::remove(trace);
  }
}

TEST(LessonplayMain, EndOfInputInsideTheErrorScreenEndsWith3) {
  Lesson lesson;
  // Ten bytes of value 1 stand in for the configuration, so the run fails with error 100 before
  // any chapter is needed. With no keys given, the error screen's wait meets the end of input, and
  // the exit code is 3 instead of the 1 that follows an answered error screen.
  lesson.dir.write("TUT.CNF", std::string(10, '\x01'));
  const RunResult r = lesson.run("");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_TRUE(traceHasLine(r, "error 100"));
  EXPECT_EQ(r.trace.back(), "exit 3");
}

// A lesson file larger than any real one is refused before it is read: a
// sparse file stands for a damaged disk's 4 GB chapter.
TEST(LessonplayMain, ALessonFileTooLargeToReadEndsWithItsNameAndError8) {
  Lesson lesson;
  lesson.config();
  // The file must exist before resize_file can extend it.
  lesson.chapter("START.chp", "");
  // 64 * 2^20 + 1 = 67108865 bytes, one byte past the limit named in the message.
  std::filesystem::resize_file(lesson.dir.path("START.chp"), (uint64_t{64} << 20) + 1);
  // The first Enter answers the message; the snapshot must come before the second, which leaves
  // the error screen.
  const RunResult r = lesson.run("Enter snap Enter");
  EXPECT_TRUE(traceHasLine(r, "message The file START.chp is larger than 64 MB.")) << r.trace[0];
  EXPECT_TRUE(traceHasLine(r, "error 8"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.last().row(14).find("Error: 8, Not enough memory"), std::string::npos);
}

TEST(LessonplayMain, AnAllocationFailureAnywhereEndsOnTheErrorScreenWithError8) {
  TempDir dir;
  const std::vector<std::string> args = {
      "--keys", "snap Enter", "--dump", dir.path("dump.txt"), "--trace", dir.path("trace.txt")};
  const int code = runPlayerMain(Player::Lessonplay, "", args, nullptr,
                                 [](PlayerRun&) -> int { throw std::bad_alloc(); });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(dir.read("trace.txt"), "error 8\nexit 1\n");
  const std::vector<Snapshot> snaps = parseSnapshots(dir.read("dump.txt"));
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_NE(snaps[0].row(14).find("Error: 8, Not enough memory"), std::string::npos);
  EXPECT_NE(snaps[0].row(11).find("ABNORMAL EXIT"), std::string::npos);
}

}  // namespace
}  // namespace lp::test
