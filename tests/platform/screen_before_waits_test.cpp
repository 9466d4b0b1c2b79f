// What may keep the program waiting without it waiting for input (a print
// job, a file or a folder on a slow drive) comes after the screen is shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/files/dos_files.h"
#include "platform/platform.h"
#include "platform/printer/printer.h"
#include "platform/toolkit/fast_write.h"
#include "platform/trace.h"
#include "tests/support/fake_front_end.h"
#include "tests/support/scenario.h"

namespace lp {
namespace {

TEST(ScreenBeforeWaits, TheScreenIsShownFirst) {
  const uint8_t text[] = {'x'};
  const struct {
    const char* what;
    std::function<void(Platform&)> act;
  } cases[] = {
      {"print job", [](Platform& p) { printJob(p, "line\r\n"); }},
      {"file read", [](Platform& p) { readWholeFile(p.files, "T:NOTES.TXT"); }},
      {"file write", [&text](Platform& p) { appendToFile(p.files, "T:NOTES.TXT", text); }},
      {"folder listing", [](Platform& p) { findFiles(p.files, "T:*.*"); }},
  };
  for (const auto& c : cases) {
    test::FakeFrontEnd fe;
    test::TempDir dir;
    Trace trace;
    Platform p(fe, trace);
    p.files.drives['T'] = dir.dir();
    p.printer = printerFor("|cat > /dev/null", true);
    fastWrite(p.display, "Drawn before", 1, 3, 0x07);
    c.act(p);
    ASSERT_TRUE(fe.lastScreen.has_value()) << c.what;
    std::string shown;
    for (int col = 1; col <= 12; ++col)
      shown.push_back(static_cast<char>(fe.lastScreen->ch(col, 3)));
    EXPECT_EQ(shown, "Drawn before") << c.what;
  }
}

}  // namespace
}  // namespace lp
