// Command lines run through the shell: the "#U"/"#Z" command line, the
// directory and attribute kept, the swap file names, and the quiz player run
// from beside this program with its arguments as written.
#include "common/dos_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/termination.h"
#include "tests/common/common_rig.h"

namespace lp::test {
namespace {

namespace fs = std::filesystem;

// The test's current directory is DIR until the end of the scope.
class InDirectory {
 public:
  // The initialiser runs before the body, so the old directory is saved before the change.
  explicit InDirectory(const fs::path& dir) : saved_(fs::current_path()) { fs::current_path(dir); }
  ~InDirectory() {
    std::error_code ignored;
    // The error_code overload does not throw on failure; an exception leaving a destructor would
    // end the whole test program.
    fs::current_path(saved_, ignored);
  }
  // A copy would change the directory back a second time when it is destroyed.
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  fs::path saved_;
};

// A front end that, while it takes the terminal back, also does what a
// child's end may do to this program: lands it in another directory and
// changes the text attribute.
struct MovingFrontEnd : FakeFrontEnd {
  // Left empty, the current directory is not touched.
  fs::path elsewhere;
  // Set after construction, because the Platform is itself built from this front end. While null,
  // the attribute is left alone.
  Platform* platform = nullptr;
  void resumeAfterChild() override {
    FakeFrontEnd::resumeAfterChild();
    if (!elsewhere.empty()) fs::current_path(elsewhere);
    if (platform != nullptr) platform->display.textAttr = 0x4F;
  }
};

// Compares whole lines, so a longer line that merely contains LINE does not count.
bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line) return true;
  }
  return false;
}

// An executable stand-in for the quiz player that writes its arguments, one a
// line, to ARGSFILE.
void writeFakePlayer(const TempDir& dir, const std::string& name, const std::string& argsFile) {
  // The quotes around $@ keep each argument whole, spaces included, so the file shows exactly
  // where the words were split. ARGSFILE stands between single quotes and must not contain one.
  dir.write(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + argsFile + "'\n");
  ::chmod(dir.path(name).c_str(), 0755);
}

TEST(DosCommand, ScriptCommandLineSplitsAtTheFirstComma) {
  // The first comma becomes a space and later ones stay. Without a comma the space is still added,
  // so "DIR" gives "DIR " and an empty argument gives a single space.
  const struct {
    const char* argument;
    const char* commandLine;
  } cases[] = {
      {"PROG,/X", "PROG /X"}, {"DIR", "DIR "}, {"COPY,A.TXT,B.TXT", "COPY A.TXT,B.TXT"},
      {",ARG", " ARG"},       {"", " "},
  };
  for (const auto& c : cases) EXPECT_EQ(scriptCommandLine(c.argument), c.commandLine) << c.argument;
}

TEST(DosCommand, BothRunsGoThroughTheShellAndGiveTheTerminalBack) {
  for (const bool swapped : {false, true}) {
    CommonRig rig;
    InDirectory in(rig.dir.dir());
    // $0 is the name the shell was started under, so the second line of made.txt shows which shell
    // ran the command.
    const std::string line = "echo made > made.txt; echo \"$0\" >> made.txt";
    if (swapped) {
      runDosCommandSwapped(rig.p(), line);
    } else {
      runDosCommand(rig.p(), line);
    }
    EXPECT_EQ(rig.dir.read("made.txt"), "made\n/bin/sh\n") << swapped;
    EXPECT_TRUE(hasLine(rig.traceLines(), "run " + line)) << swapped;
    EXPECT_FALSE(rig.fe.suspended) << swapped;
  }
}

TEST(DosCommand, DirectoryAndSwappedAttributeAreRestored) {
  for (const bool swapped : {false, true}) {
    TempDir dir;
    dir.write("sub/keep.txt", "");
    MovingFrontEnd fe;
    // The move to sub happens while the terminal is taken back, so the directory has to be
    // restored after that step, not before it.
    fe.elsewhere = dir.path("sub");
    Trace trace;
    Platform p(fe, trace);
    fe.platform = &p;
    p.display.textAttr = 0x1E;
    InDirectory in(dir.dir());
    if (swapped) {
      runDosCommandSwapped(p, "true");
    } else {
      runDosCommand(p, "true");
    }
    EXPECT_TRUE(fs::equivalent(fs::current_path(), dir.dir())) << swapped;
    // The old attribute is required of the swapped run alone; for the plain run the test asserts
    // nothing about it.
    if (swapped) {
      EXPECT_EQ(p.display.textAttr, 0x1E);
    }
  }
}

TEST(DosCommand, ADirectoryThatIsGoneAfterTheRunIsARunTimeError) {
  CommonRig rig;
  rig.dir.write("lesson/.keep", "");
  // Writing and removing .keep leaves an empty folder behind, which rmdir needs to succeed.
  fs::remove(rig.dir.path("lesson/.keep"));
  InDirectory in(rig.dir.path("lesson"));
  try {
    // The command removes the very directory the run started in, so there is nothing to go back
    // to.
    runDosCommand(rig.p(), "rmdir \"$PWD\"");
    ADD_FAILURE() << "the run went on in a directory that is gone";
  } catch (const Termination& t) {
    EXPECT_EQ(t.kind, Termination::Kind::RunTimeError);
    EXPECT_EQ(t.exitCode, 3);
  }
}

TEST(DosCommand, SwapFileNameIsTheFirstFreeOfNine) {
  const struct {
    const char* present;  // digits of the swap files there already
    std::optional<std::string> chosen;
  } cases[] = {
      {"", "\\~lntemp.001"},       {"1", "\\~lntemp.002"}, {"123", "\\~lntemp.004"},
      {"2", "\\~lntemp.001"},      {"0", "\\~lntemp.001"}, {"12345678", "\\~lntemp.009"},
      {"123456789", std::nullopt},
  };
  // Each digit makes one file: "123" takes 001 to 003, which leaves 004. "2" shows that a gap is
  // filled first, and "0" that the numbers tried start at 1.
  for (const auto& c : cases) {
    CommonRig rig;
    InDirectory in(rig.dir.dir());
    for (const char* d = c.present; *d != '\0'; ++d)
      rig.dir.write(std::string("~lntemp.00") + *d, "");
    EXPECT_EQ(chooseSwapFileName(rig.p()), c.chosen) << c.present;
  }
}

TEST(DosCommand, SwappedRunHasItsSwapFileOnlyWhileTheCommandRuns) {
  CommonRig rig;
  InDirectory in(rig.dir.dir());
  // The taken name pushes the run on to 002, and the content shows afterwards that this file was
  // neither overwritten nor removed.
  rig.dir.write("~lntemp.001", "someone else's");
  // The command itself lists the directory, which catches the swap file during the run.
  runDosCommandSwapped(rig.p(), "ls -A > seen.txt");
  const std::string seen = rig.dir.read("seen.txt");
  EXPECT_NE(seen.find("~lntemp.002"), std::string::npos) << seen;
  EXPECT_FALSE(fs::exists(rig.dir.path("~lntemp.002")));
  EXPECT_EQ(rig.dir.read("~lntemp.001"), "someone else's");
  EXPECT_FALSE(rig.p().programs.swapFile);
}

TEST(DosCommand, SwappedRunIsSkippedSilentlyWhenAllNineNamesAreTaken) {
  CommonRig rig;
  InDirectory in(rig.dir.dir());
  for (char d = '1'; d <= '9'; ++d) rig.dir.write(std::string("~lntemp.00") + d, "");
  // With no free name the command is not run, no trace line is written and nothing is thrown, so
  // the caller gets no sign of it.
  runDosCommandSwapped(rig.p(), "touch ran");
  EXPECT_FALSE(fs::exists(rig.dir.path("ran")));
  EXPECT_TRUE(rig.traceLines().empty());
}

TEST(DosCommand, OneSwapAtATimeAndReleaseRemovesIt) {
  CommonRig rig;
  InDirectory in(rig.dir.dir());
  ASSERT_TRUE(prepareSwap(rig.p(), "\\~lntemp.003"));
  // The name's leading backslash leads to the test's current directory here, not to the root of
  // the host's file system.
  EXPECT_TRUE(fs::exists(rig.dir.path("~lntemp.003")));
  // Refused because the first swap is still open: the name 004 itself is free.
  EXPECT_FALSE(prepareSwap(rig.p(), "\\~lntemp.004"));
  EXPECT_FALSE(fs::exists(rig.dir.path("~lntemp.004")));
  releaseSwap(rig.p());
  EXPECT_FALSE(fs::exists(rig.dir.path("~lntemp.003")));
  // A second release with nothing open has to pass quietly and leave the next prepareSwap able to
  // succeed.
  releaseSwap(rig.p());
  EXPECT_TRUE(prepareSwap(rig.p(), "\\~lntemp.004"));
  releaseSwap(rig.p());
}

TEST(DosCommand, QuizPlayerIsTheOneBesideThisProgramUnderAnyDosName) {
  // Only the first word decides, whatever its path, its letter case or a .EXE or .COM ending. A
  // .bat ending, a longer name or quizplay as a mere argument does not match.
  const struct {
    const char* commandLine;
    bool ours;
  } cases[] = {
      {"quizplay demo.qiz /LN", true},
      {"QUIZPLAY.EXE demo.qiz", true},
      {"c:\\lesson\\QuizPlay.Com demo", true},
      {"  quizplay demo", true},
      {"quizplay.bat demo", false},
      {"quizplayer demo", false},
      {"true quizplay", false},
  };
  for (const auto& c : cases) {
    CommonRig rig;
    InDirectory in(rig.dir.dir());
    writeFakePlayer(rig.dir, "bin/quizplay", rig.dir.path("args.txt"));
    rig.p().programs.programDir = rig.dir.path("bin");
    runDosCommand(rig.p(), std::string(c.commandLine) + " 2>/dev/null");
    // The fake player writes args.txt whenever it runs, so the file tells whether the command
    // reached it.
    EXPECT_EQ(fs::exists(rig.dir.path("args.txt")), c.ours) << c.commandLine;
    EXPECT_TRUE(hasLine(rig.traceLines(), "run " + std::string(c.commandLine) + " 2>/dev/null"))
        << c.commandLine;
  }
}

TEST(DosCommand, QuizPlayerGetsThePlayerOptionsAndTheWordsAsWritten) {
  CommonRig rig;
  InDirectory in(rig.dir.dir());
  // The build tree keeps each program in a folder of its own.
  writeFakePlayer(rig.dir, "apps/quizplay/quizplay", rig.dir.path("args.txt"));
  // This puts the program's own folder next to the player's, so the player has to be found by way
  // of the parent folder.
  rig.dir.write("apps/lessonplay/.keep", "");
  rig.p().programs.programDir = rig.dir.path("apps/lessonplay");
  rig.p().programs.playerOptions = {"--headless", "--trace", "t t.txt"};
  // A shell would end the command at the semicolon, run touch and expand $HOME. The doubled and
  // trailing spaces must not produce empty arguments.
  runDosCommand(rig.p(), "QUIZPLAY  demo.qiz;touch hacked $HOME /LN ");
  // The player options come first, then "--", then the words of the command line; "t t.txt" stays
  // one argument despite its space.
  EXPECT_EQ(rig.dir.read("args.txt"),
            "--headless\n--trace\nt t.txt\n--\ndemo.qiz;touch\nhacked\n$HOME\n/LN\n");
  EXPECT_FALSE(fs::exists(rig.dir.path("hacked")));
}

}  // namespace
}  // namespace lp::test
