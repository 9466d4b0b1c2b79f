// The ends of a player with a swapping run still open: the error or break
// screen first, then the swap file removed, then the exit code and the
// trace's last line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/shared/player_main.h"
#include "common/dos_command.h"
#include "platform/platform.h"
#include "platform/termination.h"
#include "tests/support/scenario.h"

namespace lp::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOfFile(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DosCommandExit, EveryEndRemovesAnOpenSwapFileAfterItsScreen) {
  using K = Termination::Kind;
  const struct {
    const char* name;
    std::optional<Termination> end;  // nothing: the body returns 0
    int exitCode;
    std::vector<std::string> trace;
  } cases[] = {
      {"normal end", std::nullopt, 0, {"exit 0"}},
      {"run-time error", Termination{K::RunTimeError, 2}, 1, {"error 2", "exit 1"}},
      {"break", Termination{K::Break, 0}, 255, {"error 255", "exit 255"}},
      {"immediate end", Termination{K::Exit, 254}, 254, {"exit 254"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const fs::path saved = fs::current_path();
    fs::current_path(dir.dir());
    const std::vector<std::string> args = {"--keys", "Enter", "--trace", dir.path("trace.txt")};
    const int code = runPlayerMain(Player::Lessonplay, "", args, nullptr, [&](PlayerRun& run) {
      EXPECT_TRUE(prepareSwap(run.p, "\\~lntemp.001"));
      EXPECT_TRUE(fs::exists(dir.path("~lntemp.001")));
      if (c.end) throw *c.end;
      return 0;
    });
    fs::current_path(saved);
    EXPECT_EQ(code, c.exitCode) << c.name;
    EXPECT_EQ(linesOfFile(dir.path("trace.txt")), c.trace) << c.name;
    EXPECT_FALSE(fs::exists(dir.path("~lntemp.001"))) << c.name;
  }
}

}  // namespace
}  // namespace lp::test
