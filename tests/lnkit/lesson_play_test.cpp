// lnkit play: stale sources built, the lesson played from a page, and with
// --watch played again at the same page when a source changes, or on with
// the old build and a message when it does not build.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scenario.h"
#include "tools/lnkit/lesson_play.h"

namespace lp {
namespace {

namespace fs = std::filesystem;

const std::string kConfiguration =
    "; lnkit cnf\nnormal-colours 15 1\nhighlight-colours 14 4\nchapter INTRO\nformat 5\n";

std::string twoPages(const std::string& second) {
  return "#EF,15,1\r\n#C5,R5\r\nPage one\r\n#W\r\n%\r\n#EF,15,1\r\n#C5,R5\r\n" + second +
         "\r\n#W\r\n#W\r\n";
}

TEST(LessonPlay, SourcesNewerThanTheirFilesAreBuilt) {
  test::TempDir dir;
  dir.write("TUT.CNF.txt", kConfiguration);
  dir.write("MENU.MNU.txt", "; lnkit mnu\nno-such-field 1\n");
  dir.write("notes.txt", "not a source");
  SourceBuild first = buildStaleSources(dir.dir());
  EXPECT_EQ(first.built, std::vector<std::string>{"TUT.CNF"});
  ASSERT_EQ(first.errors.size(), 1u);
  EXPECT_TRUE(first.errors[0].starts_with("MENU.MNU.txt: ")) << first.errors[0];
  EXPECT_FALSE(fs::exists(dir.path("MENU.MNU")));
  dir.write("MENU.MNU.txt", "; lnkit mnu\nentry-1-text \"One\"\nentry-1-chapter \"ONE\"\n");
  const SourceBuild second = buildStaleSources(dir.dir());
  EXPECT_EQ(second.built, std::vector<std::string>{"MENU.MNU"});  // TUT.CNF is up to date
  EXPECT_TRUE(second.errors.empty());
  // A source edited after its build is built again.
  fs::last_write_time(dir.path("TUT.CNF"),
                      fs::last_write_time(dir.path("TUT.CNF.txt")) - std::chrono::hours(1));
  EXPECT_EQ(buildStaleSources(dir.dir()).built, std::vector<std::string>{"TUT.CNF"});
}

TEST(LessonPlay, WhatCountsAsASourceAndWhereAPlayStood) {
  for (const char* name : {"TUT.CNF.txt", "menu.mnu.txt", "INTRO.chp", "ONE.BIN", "SONG.MUS"})
    EXPECT_TRUE(isLessonSource(name)) << name;
  for (const char* name : {"NOTES.TXT", "dump.txt", "TUT.CNF", "trace.txt", "x.png"})
    EXPECT_FALSE(isLessonSource(name)) << name;
  EXPECT_EQ(lastPagePosition("bell\npage-wait INTRO.chp 1\ntone 1 1\npage-wait PAGES.chp 3\n"
                             "end-of-input\n"),
            "PAGES:3");
  EXPECT_EQ(lastPagePosition("bell\n"), "");
}

TEST(LessonPlay, PlaysFromThePageGivenAfterBuilding) {
  test::TempDir dir;
  dir.write("TUT.CNF.txt", kConfiguration);
  dir.write("INTRO.chp", twoPages("Page two"));
  const std::string command = std::string(LP_LNKIT_BIN) + " play " + dir.path() +
                              " INTRO:2 -- --keys snap --dump " + dir.path("dump.txt") + " 2>" +
                              dir.path("err.txt");
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);  // the script's end
  EXPECT_EQ(dir.read("err.txt"), "lnkit: built TUT.CNF\n");
  EXPECT_NE(dir.read("dump.txt").find("Page two"), std::string::npos);
  // A source that does not build: named, and nothing is played.
  dir.write("TUT.CNF.txt", kConfiguration + "format x\n");
  fs::remove(dir.path("dump.txt"));
  const int broken = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(broken), 1);
  EXPECT_TRUE(dir.read("err.txt").starts_with("lnkit: TUT.CNF.txt: ")) << dir.read("err.txt");
  EXPECT_FALSE(fs::exists(dir.path("dump.txt")));
}

// Until the file holds TEXT, or a minute has passed (a failure, not a pace).
bool eventuallyHolds(const test::TempDir& dir, const std::string& file, const std::string& text) {
  for (int k = 0; k < 1200; ++k) {
    if (dir.read(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Until the dump's snapshot N shows TEXT at column 5 of row 5.
bool eventuallyShows(const test::TempDir& dir, size_t n, const std::string& text) {
  for (int k = 0; k < 1200; ++k) {
    const auto shots = test::parseSnapshots(dir.read("dump.txt"));
    if (shots.size() > n && shots[n].text(5, 5, static_cast<int>(text.size())) == text) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(LessonPlay, WatchingReopensAtThePageAndKeepsTheOldBuildOnAnError) {
  test::TempDir dir;
  dir.write("TUT.CNF.txt", kConfiguration);
  dir.write("INTRO.chp", twoPages("Page two"));
  // Next to page 2, where the player waits on the real clock until ended.
  const std::string dump = dir.path("dump.txt");
  const std::string err = dir.path("err.txt");
  const pid_t lnkit = fork();
  if (lnkit == 0) {
    const int out = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 2);
    execl(LP_LNKIT_BIN, LP_LNKIT_BIN, "play", dir.path().c_str(), "--watch", "--", "--keys",
          "snap Enter snap wait:600000", "--clock", "real", "--dump", dump.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(lnkit, 0);
  EXPECT_TRUE(eventuallyShows(dir, 1, "Page two"));

  // The page edited: the lesson comes back at page 2 (its first snapshot)
  // with the new text.
  dir.write("INTRO.chp", twoPages("Page two, edited"));
  EXPECT_TRUE(eventuallyShows(dir, 0, "Page two, edited"));

  // A configuration that does not build: said on the player's screen and in
  // the terminal, and the lesson as built before plays on at the same page.
  dir.write("TUT.CNF.txt", kConfiguration + "format x\n");
  EXPECT_TRUE(eventuallyHolds(dir, "dump.txt", "lnkit: TUT.CNF.txt"));
  EXPECT_TRUE(eventuallyShows(dir, 1, "Page two, edited"));
  EXPECT_TRUE(eventuallyHolds(dir, "err.txt", "lnkit: TUT.CNF.txt: "));

  kill(lnkit, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(lnkit, &status, 0), lnkit);
  EXPECT_TRUE(WIFEXITED(status)) << "lnkit ends its player and itself";
  EXPECT_NE(dir.read("err.txt").find("lnkit: built TUT.CNF\n"), std::string::npos);
}

}  // namespace
}  // namespace lp
