// quizplay's start-up played headless: its command line and the messages
// for a bad one, its options, and the start-up self-check.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/quizplay/quizplay_main.h"
#include "platform/self_check.h"
#include "tests/quiz/question_file_fixtures.h"
#include "tests/support/scenario.h"

namespace lp::test {
namespace {

namespace fs = std::filesystem;

// Small question files of the three kinds that start no command and ask for no voice.
void writeQuestionFiles(const TempDir& dir) {
  std::vector<QuizRecord> quiz = quizRecords(3);
  quiz[11].second = "";
  dir.write("demo.qiz", buildQuizFile(quiz));
  const RecordHeaderTexts quiet{.voice = "", .startCommand = ""};
  dir.write("quizzes/final.tst", buildTestFile(testRecords(3, quiet)));
  dir.write("pick.mlt", buildChoiceFile(choiceRecords(3, quiet)));
}

const std::string kExtensionMessage =
    "message Please use the filename plus the extension .QIZ, .TST or .MLT ";

std::vector<std::string> messagesOf(const std::vector<std::string>& trace) {
  std::vector<std::string> messages;
  for (const std::string& line : trace) {
    if (line.rfind("message ", 0) == 0) messages.push_back(line);
  }
  return messages;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A file that cannot be played ends the run with exit code 1 and one line on
// standard error after the message box; a played file ends with 0 and no line.
TEST(QuizplayCommandLine, FileNameChecks) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> messages;
    std::string keys;    // after a key for each message box
    std::string errors;  // the line on standard error; empty: the run succeeds
  };
  const std::string notQuestionFile = ": not a question file (.QIZ, .TST or .MLT)\n";
  const std::vector<Case> cases = {
      {"no extension", {"demo"}, {kExtensionMessage}, "", "quizplay: demo" + notQuestionFile},
      {"no extension, with the switch",
       {"demo", "/LN"},
       {kExtensionMessage},
       "",
       "quizplay: demo" + notQuestionFile},
      {"no such file",
       {"missing.qiz"},
       {"message I cannot find the file missing.qiz"},
       "",
       "quizplay: missing.qiz: not found\n"},
      {"no such file, named as typed",
       {"quizzes/Missing.Tst", "/ln"},
       {"message I cannot find the file quizzes/Missing.Tst"},
       "",
       "quizplay: quizzes/Missing.Tst: not found\n"},
      {"existing file of another kind",
       {"notes.txt"},
       {kExtensionMessage},
       "",
       "quizplay: notes.txt" + notQuestionFile},
      {"a lesson configuration",
       {"TUT.CNF"},
       {"message TUT.CNF is a lesson configuration: lessonplay plays it."},
       "",
       "quizplay: TUT.CNF: a lesson configuration: lessonplay plays it\n"},
      {"a folder",
       {"quizzes.qiz"},
       {"message quizzes.qiz is a folder, not a question file."},
       "",
       "quizplay: quizzes.qiz: a folder, not a question file\n"},
      // The mode's menu is left with its Quit.
      {"existing quiz, other letter case", {"DEMO.Qiz", "/ln"}, {}, "\"Q\"", ""},
      {"existing test", {"quizzes/final.tst"}, {}, "\"Q\"", ""},
      {"existing multiple choice", {"pick.MLT"}, {}, "\"Q\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write("notes.txt", "not a question file\n");
    dir.write("TUT.CNF", std::string(41, '\x01'));
    dir.write("quizzes.qiz/inside.txt", "a folder named like a quiz\n");
    writeQuestionFiles(dir);
    // One key for each message box; none left over, so a wait nobody expects
    // would end the run with exit code 3.
    std::string keys;
    for (size_t i = 0; i < c.messages.size(); ++i) keys += "Enter ";
    keys += c.keys;
    RunResult r = runProgram(Program::Quizplay, dir, c.args, keys);
    EXPECT_EQ(messagesOf(r.trace), c.messages);
    const int expected = c.errors.empty() ? 0 : 1;
    EXPECT_EQ(r.exitCode, expected);
    EXPECT_EQ(r.errors, c.errors);
    ASSERT_FALSE(r.trace.empty());
    EXPECT_EQ(r.trace.back(), "exit " + std::to_string(expected));
  }
}

// A question file cut short ends on the error screen; standard error names
// the file and where its reading ran past the end.
TEST(QuizplayCommandLine, FileCutShortIsNamedOnStandardError) {
  TempDir dir;
  writeQuestionFiles(dir);
  const std::string whole = dir.read("demo.qiz");
  dir.write("demo.qiz", whole.substr(0, 100));
  RunResult r = runProgram(Program::Quizplay, dir, {"demo.qiz"}, "Enter");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.traceHas("error 100"));
  EXPECT_EQ(r.errors, "quizplay: demo.qiz: damaged at byte 100 (read past the end)\n");
}

TEST(QuizplayCommandLine, ExtensionChoosesTheMode) {
  struct Case {
    std::vector<std::string> args;
    const char* modeName;  // in the mode's information box
  };
  const std::vector<Case> cases = {
      {{"DEMO.Qiz", "/ln"}, "The Quiz"},
      {{"quizzes/final.tst"}, "The Test"},
      {{"pick.MLT"}, "The Multiple Choice Quiz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    TempDir dir;
    writeQuestionFiles(dir);
    RunResult r = runProgram(Program::Quizplay, dir, c.args, "snap \"Q\"");
    ASSERT_FALSE(r.snapshots.empty());
    bool shown = false;
    for (int row = 1; row <= 25; ++row)
      shown = shown || r.snapshots[0].row(row).find(c.modeName) != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_EQ(r.exitCode, 0);
  }
}

TEST(QuizplayCommandLine, MessageWaitsForAKeyInTheMessageBox) {
  TempDir dir;
  RunResult r = runProgram(Program::Quizplay, dir, {"demo"}, "");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.last().row(19).find("Please use the filename plus the extension .QIZ, .TST or .MLT"),
            std::string::npos);
  ASSERT_GE(r.trace.size(), 2u);
  EXPECT_EQ(r.trace[r.trace.size() - 2], "end-of-input");
  EXPECT_EQ(r.trace.back(), "exit 3");
}

TEST(QuizplayCommandLine, BreakInTheMessageBoxEndsThroughTheBreakScreen) {
  TempDir dir;
  RunResult r = runProgram(Program::Quizplay, dir, {"demo"}, "Ctrl-Break Enter");
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.trace, (std::vector<std::string>{kExtensionMessage, "error 255", "exit 255"}));
}

TEST(QuizplayOptions, HelpVersionAndErrors) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* stdoutHas;
    const char* stderrHas;
  };
  const std::vector<Case> cases = {
      {{"--help"}, 0, "quizplay", ""},
      {{"--version"}, 0, "quizplay ", ""},
      {{"--no-such-option", "demo.qiz"}, 2, "", "quizplay: "},
      {{"--keys"}, 2, "", "quizplay: "},
      // The lesson player's own options.
      {{"--start", "TWO", "demo.qiz"},
       2,
       "",
       "quizplay: option --start is lessonplay's, not quizplay's (see --help)\n"},
      {{"--scramble-offsets", "1,2", "demo.qiz"},
       2,
       "",
       "quizplay: option --scramble-offsets is lessonplay's, not quizplay's (see --help)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int exitCode = quizplayMain(c.args, "");
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_NE(out.find(c.stdoutHas), std::string::npos) << out;
    EXPECT_NE(err.find(c.stderrHas), std::string::npos) << err;
    if (c.exitCode == 0) {
      EXPECT_EQ(err, "");
    }
    if (std::string_view(c.stderrHas).ends_with('\n')) {
      EXPECT_EQ(err, c.stderrHas);
    }
  }
}

// Runs quizplay in-process with SELFPATH as its program file.
std::vector<std::string> runWithProgramFile(const TempDir& dir, const std::string& selfPath,
                                            std::vector<std::string> args, int& exitCode) {
  std::vector<std::string> all = {"--keys", "Enter Enter", "--trace", dir.path("trace.txt")};
  all.insert(all.end(), args.begin(), args.end());
  exitCode = quizplayMain(all, selfPath);
  return linesOf(dir.read("trace.txt"));
}

TEST(QuizplaySelfCheck, WarnsBeforeTheCommandLineChecks) {
  struct Case {
    const char* what;
    const char* programFile;  // written into the folder, or nothing
    bool stamp;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"stamped", "program bytes", true, {kExtensionMessage}},
      {"not stamped",
       "program bytes",
       false,
       {"message Warning: this program file has been modified.", kExtensionMessage}},
      {"missing",
       nullptr,
       false,
       {"message Warning: this program file cannot be checked.", kExtensionMessage}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.programFile) dir.write("prog", c.programFile);
    if (c.stamp) {
      ASSERT_EQ(stampProgramFile(dir.path("prog")), "");
    }
    int exitCode = -1;
    testing::internal::CaptureStderr();
    std::vector<std::string> trace = runWithProgramFile(dir, dir.path("prog"), {"demo"}, exitCode);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(messagesOf(trace), c.messages);
    EXPECT_EQ(exitCode, 1);  // "demo" is no question file
  }
}

// The built program, run as a process: the build stamped it, so only a copy
// that was changed afterwards warns.
TEST(QuizplaySelfCheck, BuiltProgramChecksItself) {
  for (bool modified : {false, true}) {
    SCOPED_TRACE(modified ? "modified copy" : "as built");
    TempDir dir;
    dir.write("notes.txt", "x");
    fs::copy_file(LP_QUIZPLAY_BIN, dir.path("quizplay"));
    if (modified) {
      std::ofstream(dir.path("quizplay"), std::ios::binary | std::ios::app) << '\0';
    }
    std::string command = "cd '" + dir.path() +
                          "' && ./quizplay --keys 'Enter Enter' --trace trace.txt" +
                          " notes.txt >/dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);  // notes.txt is no question file
    std::vector<std::string> expected;
    if (modified) expected.push_back("message Warning: this program file has been modified.");
    expected.push_back(kExtensionMessage);
    EXPECT_EQ(messagesOf(linesOf(dir.read("trace.txt"))), expected);
  }
}

}  // namespace
}  // namespace lp::test
