// A player run in-process through the scenario harness: the run ends when
// its script does, with the snapshots and the trace read back, and the
// current directory is the test's own again afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scenario.h"

namespace lp {
namespace {

TEST(HeadlessRun, AnInProcessRunEndsWithItsScript) {
  const std::filesystem::path before = std::filesystem::current_path();
  test::TempDir dir;
  // Without a configuration named, the lesson player asks for one.
  const test::RunResult run = test::runProgram(test::Program::Lessonplay, dir, {}, "snap");
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_EQ(run.exitCode, 3);
  ASSERT_EQ(run.snapshots.size(), 2u);
  EXPECT_TRUE(run.traceHas("end-of-input"));
  EXPECT_EQ(run.trace.back(), "exit 3");
  // The run's own files are fresh each time: the trace does not pile up.
  const test::RunResult again = test::runProgram(test::Program::Lessonplay, dir, {}, "");
  EXPECT_EQ(again.snapshots.size(), 1u);
  EXPECT_EQ(again.trace, (std::vector<std::string>{"end-of-input", "exit 3"}));
}

}  // namespace
}  // namespace lp
