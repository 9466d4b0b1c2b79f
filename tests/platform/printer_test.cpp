// Print jobs piped to a command: sent whole, refused by a failing command,
// and ended with everything the command started when it does not end in time.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/printer/printer.h"
#include "platform/trace.h"
#include "tests/support/fake_front_end.h"
#include "tests/support/scenario.h"

namespace lp {
namespace {

// Running, or stopped: anything but gone or a zombie waiting to be reaped.
bool alive(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  if (pid.empty() || !std::getline(stat, line)) return false;
  const size_t close = line.rfind(") ");
  return close != std::string::npos && line.compare(close + 2, 1, "Z") != 0;
}

// A process killed a moment ago may still be on its way out: it is given
// up to three seconds.
bool ends(const std::string& pid) {
  for (int tries = 0; tries < 300 && alive(pid); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !alive(pid);
}

struct PrinterRig {
  test::FakeFrontEnd fe;
  test::TempDir dir;
  Trace trace;
  Platform p{fe, trace};

  explicit PrinterRig(const std::string& command) {
    trace.open(dir.path("trace.txt"));
    p.printer = printerFor("|cd '" + dir.path() + "' && " + command, true);
  }
  std::string pid(const std::string& file) const {
    std::string text = dir.read(file);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
};

TEST(PrintJob, ACommandThatTakesTheJobPrintsItAndOneThatFailsLeavesThePrinterNotReady) {
  const struct {
    const char* command;
    bool printed;
  } cases[] = {
      {"cat >> printed.txt", true},
      {"cat >> printed.txt; exit 1", false},
      {"exit 0", false},  // ends before it has read the job
  };
  for (const auto& c : cases) {
    PrinterRig rig(c.command);
    const std::string job(100000, 'x');  // more than a pipe holds at once
    EXPECT_EQ(printJob(rig.p, job), c.printed) << c.command;
    EXPECT_EQ(printerReady(rig.p), c.printed) << c.command;
    EXPECT_EQ(rig.dir.read("trace.txt"), c.printed ? "print 100000\n" : "") << c.command;
    if (c.printed) {
      EXPECT_EQ(rig.dir.read("printed.txt"), job);
    }
  }
}

// A printer that never answers: the job's command and what it started (one
// that ignores the signal to end included) are ended after the time limit.
TEST(PrintJob, ACommandThatDoesNotEndInTimeIsEndedWithItsGroup) {
  PrinterRig rig(
      "trap '' TERM HUP; echo $$ > job.pid; sleep 1000 & echo $! > sleep.pid; cat > /dev/null; "
      "wait");
  rig.p.printer.jobLimitMs = 1000;
  EXPECT_FALSE(printJob(rig.p, "line\r\n"));
  const std::string job = rig.pid("job.pid");
  const std::string sleeper = rig.pid("sleep.pid");
  ASSERT_FALSE(job.empty() || sleeper.empty()) << "the command had not started in time";
  EXPECT_TRUE(ends(job));
  EXPECT_TRUE(ends(sleeper));
  EXPECT_FALSE(printerReady(rig.p));
  EXPECT_EQ(rig.dir.read("trace.txt"), "");
}

}  // namespace
}  // namespace lp
