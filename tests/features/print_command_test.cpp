// "#QR,P" and "#QR,E" with a printer whose command never ends: the job is
// given up after its time limit, the printer is reported not ready from then
// on and the chapter goes on.
#include <gtest/gtest.h>

#include <string>

#include "engine/interpreter/interpreter.h"
#include "platform/key_codes.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scenario.h"

namespace lp::test {
namespace {

TEST(PrintCommand, AJobThatNeverEndsLeavesThePrinterNotReadyAndTheChapterGoesOn) {
  EngineFixture f;
  TempDir dir;
  f.state.advancedCommands = true;
  f.p.files.drives['T'] = dir.dir();
  f.trace.open(dir.path("trace.txt"));
  dir.write("P.TXT", "alpha\r\n");
  f.p.printer = printerFor("|echo job >> '" + dir.path("jobs.txt") + "'; exec sleep 1000", true);
  f.p.printer.jobLimitMs = 500;
  // Each message box is ended with a key.
  f.fe.key(keys::kEnter).key(keys::kEnter);
  for (const char* line : {"#QR,P,T:P.TXT", "#QR,E"}) {
    f.line(line);
    dispatchLine(f.ctx);
    EXPECT_FALSE(f.state.stopChapter) << line;
  }
  EXPECT_EQ(dir.read("trace.txt"),
            "message  The printer is not ready. \nmessage  The printer is not ready. \n");
  // The page eject found the printer not ready without running its command.
  EXPECT_EQ(dir.read("jobs.txt"), "job\n");
  f.line("After");
  dispatchLine(f.ctx);
  EXPECT_EQ(f.p.display.physical.ch(1, 1), 'A');
}

}  // namespace
}  // namespace lp::test
