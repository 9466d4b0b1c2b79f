// lnkit new: the lesson it writes has no problem lnkit check finds and plays
// through its menu; its help file, dumped and given one more line, is built
// and shown with that line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scenario.h"
#include "tools/lnkit/lesson_check.h"
#include "tools/lnkit/new_lesson.h"

namespace lp {
namespace {

// Exit code of lnkit ARGS; standard output and error to DIR/out.txt.
int lnkit(const test::TempDir& dir, const std::string& args) {
  const std::string command =
      std::string(LP_LNKIT_BIN) + " " + args + " >" + dir.path("out.txt") + " 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool shows(const test::Snapshot& s, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (s.row(row).find(text) != std::string::npos) return true;
  return false;
}

TEST(NewLesson, ChecksCleanAndPlaysThroughItsMenu) {
  test::TempDir out;
  const std::string lesson = out.path("lesson");
  ASSERT_EQ(lnkit(out, "new " + lesson), 0) << out.read("out.txt");
  EXPECT_EQ(lnkit(out, "check " + lesson), 0) << out.read("out.txt");
  EXPECT_EQ(out.read("out.txt"), "");
  // A second time into the same folder would overwrite the author's work.
  EXPECT_EQ(lnkit(out, "new " + lesson), 1);
  EXPECT_NE(out.read("out.txt").find("holds files"), std::string::npos) << out.read("out.txt");

  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(writeNewLesson(dir.dir(), error)) << error;
  EXPECT_TRUE(checkLesson(dir.path("LESSON.CNF")).empty());
  // The first page, the menu, its second chapter (its pop-up box closed by
  // a key, the pause cut short, its bar), the menu again, the name asked in
  // the first chapter.
  const auto r = test::runProgram(test::Program::Lessonplay, dir, {"LESSON.CNF"},
                                  "snap Enter snap Down Enter snap Enter Enter Enter snap Up "
                                  "Enter Enter \"Ann\" Enter snap");
  ASSERT_GE(r.snapshots.size(), 5u) << r.errors;  // and the last screen at the end
  EXPECT_TRUE(shows(r.snapshots[0], "This lesson was made by lnkit new"));
  EXPECT_TRUE(shows(r.snapshots[1], "The second part"));
  EXPECT_TRUE(shows(r.snapshots[2], "Text inside a box drawn by \"#BN\","));
  EXPECT_TRUE(shows(r.snapshots[2], "A pop-up box drawn by \"#BO\""));
  EXPECT_TRUE(shows(r.snapshots[3], "Leave the lesson")) << "back in the menu";
  EXPECT_TRUE(shows(r.snapshots[4], "Thank you, Ann."));
}

// The second chapter's boxes do what its comments say: the plain box stays,
// and only the pop-up box waits, going by itself after its two seconds.
TEST(NewLesson, OnlyThePopUpBoxWaitsAndGoes) {
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(writeNewLesson(dir.dir(), error)) << error;
  const auto r = test::runProgram(test::Program::Lessonplay, dir, {"LESSON.CNF"},
                                  "Enter Down Enter snap wait:1900 snap wait:200 snap");
  ASSERT_GE(r.snapshots.size(), 3u) << r.errors;
  for (const auto& s : r.snapshots) {
    EXPECT_TRUE(shows(s, "Text inside a box drawn by \"#BN\","));
  }
  EXPECT_TRUE(shows(r.snapshots[1], "A pop-up box drawn by \"#BO\"")) << "before its time";
  EXPECT_FALSE(shows(r.snapshots[2], "A pop-up box drawn by \"#BO\""));
  EXPECT_TRUE(shows(r.snapshots[2], "This line came after the pop-up box had gone."));
}

// The command lnkit new prints plays the lesson from the folder it was
// typed in, a folder name with a blank and a quote in it too.
TEST(NewLesson, ThePrintedCommandPlaysTheLessonFromWhereItWasTyped) {
  test::TempDir out;
  const std::string cd = "cd '" + out.path() + "' && ";
  const std::string folder = "my lesson's";
  ASSERT_EQ(std::system((cd + LP_LNKIT_BIN + " new \"" + folder + "\" >printed.txt").c_str()), 0);
  const std::string printed = out.read("printed.txt");
  const std::string intro = "A new lesson in " + folder + ". To play it from here:\n  ";
  ASSERT_TRUE(printed.starts_with(intro) && printed.ends_with("\n")) << printed;
  const std::string command = printed.substr(intro.size(), printed.size() - intro.size() - 1);
  EXPECT_EQ(command, "cd 'my lesson'\\''s' && lessonplay LESSON.CNF");
  // Typed in that folder, with lessonplay on the PATH and a headless run's options after it.
  const std::string players = std::filesystem::path(LP_LESSONPLAY_BIN).parent_path().string();
  const std::string run = cd + "PATH='" + players + "':\"$PATH\" && " + command +
                          " --keys snap --dump '" + out.path("dump.txt") + "' 2>errors.txt";
  const int status = std::system(run.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << out.read("errors.txt");  // the script's end
  const std::vector<test::Snapshot> shots = test::parseSnapshots(out.read("dump.txt"));
  ASSERT_FALSE(shots.empty()) << out.read("errors.txt");
  EXPECT_TRUE(shows(shots[0], "This lesson was made by lnkit new"));
}

TEST(NewLesson, ALineAddedToTheDumpedHelpFileIsShown) {
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(writeNewLesson(dir.dir(), error)) << error;
  ASSERT_EQ(lnkit(dir, "dump " + dir.path("HELP.hlp")), 0) << dir.read("out.txt");
  const std::string dumped = dir.read("out.txt");
  EXPECT_EQ(dumped.find("page 3"), std::string::npos) << "no count the lines give:\n" << dumped;
  dir.write("HELP.txt", dumped + "|A line added to the last page, longer than the others.\n");
  ASSERT_EQ(lnkit(dir, "build " + dir.path("HELP.txt") + " " + dir.path("HELP.hlp")), 0)
      << dir.read("out.txt");
  EXPECT_EQ(lnkit(dir, "check " + dir.path("LESSON.CNF")), 0) << dir.read("out.txt");
  // Help on the first page's bar, the last topic.
  const auto r =
      test::runProgram(test::Program::Lessonplay, dir, {"LESSON.CNF"}, "\"h\" End Enter snap");
  ASSERT_GE(r.snapshots.size(), 1u) << r.errors;
  EXPECT_TRUE(shows(r.snapshots[0], "into a lesson of your own."));
  EXPECT_TRUE(shows(r.snapshots[0], "A line added to the last page, longer than the others."));
}

}  // namespace
}  // namespace lp
