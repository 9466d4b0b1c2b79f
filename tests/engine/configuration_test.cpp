// Reading the configuration file into the engine state: the "/S" prefix on
// the names it holds, and the refusal of the older layout.
#include <gtest/gtest.h>

#include <string>

#include "engine/startup/startup.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scenario.h"
#include "tools/lnkit/cnf_writer.h"

namespace lp::test {
namespace {

Configuration lessonConfig() {
  Configuration c;
  c.normalFg = 11;
  c.normalBg = 1;
  c.chapterFileName = "INTRO";
  c.screenFileName = "SCREENS";
  c.formatByte = 14;
  return c;
}

TEST(ReadConfiguration, CapitalSPutsTheConfigurationDirectoryBeforeEveryNamedFile) {
  for (const bool beside : {true, false}) {
    TempDir dir;
    dir.write("lessons/tut.cnf", buildConfiguration(lessonConfig()));
    EngineFixture f;
    f.p.files.drives['C'] = dir.dir();
    f.args = {"c:\\lessons\\tut.cnf", "/S"};
    f.ctx.args = f.args;
    f.state.filesBesideConfig = beside;
    bool error = true;
    uint8_t format = 0;
    readConfiguration(f.ctx, f.args[0], error, format);
    EXPECT_FALSE(error);
    EXPECT_EQ(format, 14);
    EXPECT_EQ(f.state.chapterFileName, beside ? "C:\\lessons\\INTRO" : "INTRO");
    EXPECT_EQ(f.state.screenFileName, beside ? "C:\\lessons\\SCREENS" : "SCREENS");
    EXPECT_EQ(f.state.helpFileName, "");  // an unnamed file stays unnamed
    EXPECT_EQ(f.state.textFg, 11);
    EXPECT_EQ(f.state.textBg, 1);
  }
}

TEST(ReadConfiguration, FortyByteFileIsTheOlderLayout) {
  TempDir dir;
  Configuration c = lessonConfig();
  c.formatByte.reset();
  dir.write("old.cnf", buildConfiguration(c));
  EngineFixture f;
  f.fe.key(13);
  bool error = false;
  uint8_t format = 0;
  readConfiguration(f.ctx, dir.path("old.cnf"), error, format);
  EXPECT_TRUE(error);
  EXPECT_FALSE(f.fe.inputLeft());  // the message was shown
  EXPECT_EQ(f.state.chapterFileName, "");
}

}  // namespace
}  // namespace lp::test
