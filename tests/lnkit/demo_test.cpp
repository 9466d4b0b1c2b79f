// The demo tutorial, built from its text sources as the build does, plays
// through to its end headless.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scenario.h"
#include "tools/lnkit/chapter_writer.h"
#include "tools/lnkit/lesson_formats.h"

namespace lp {
namespace {

std::string sourceText(const std::string& name) {
  std::ifstream in(std::string(LP_SOURCE_DIR) + "/examples/demo/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void buildDemo(const test::TempDir& dir) {
  std::string error;
  const std::string cnfText = sourceText("DEMO.CNF.txt");
  const LessonFormat* cnf = formatToBuild("DEMO.CNF", cnfText);
  ASSERT_NE(cnf, nullptr);
  const auto cnfBytes = cnf->build(cnfText, error);
  ASSERT_TRUE(cnfBytes) << error;
  dir.write("DEMO.CNF", *cnfBytes);
  const auto intro = scrambleChapter(sourceText("INTRO.chp"), ScrambleForm::Newer, error);
  ASSERT_TRUE(intro) << error;
  dir.write("INTRO.chp", *intro);
}

TEST(DemoTutorial, PlaysEveryPageToTheEnd) {
  test::TempDir dir;
  buildDemo(dir);
  // Page 1, page 2, the name, page 3; then the noises page, its one-second
  // waits cut short by keys, and the last key.
  const auto result =
      test::runProgram(test::Program::Lessonplay, dir, {"DEMO.CNF"},
                       "snap Space snap Space \"Ada\" Enter snap Space \"12345\" snap Enter");
  ASSERT_EQ(result.snapshots.size(), 4u) << "exit " << result.exitCode;
  const auto& first = result.snapshots[0];
  EXPECT_NE(first.row(2).find("Welcome to the lesson player"), std::string::npos) << first.row(2);
  EXPECT_NE(first.row(23).find("Press any key to go on"), std::string::npos);
  EXPECT_EQ(first.text(5, 13, 5), "Green");
  EXPECT_EQ(first.attr(5, 13), 0x12);  // green on the page's blue
  EXPECT_EQ(first.attr(5, 11), 0x1E);  // yellow on blue

  const auto& second = result.snapshots[1];
  EXPECT_NE(second.row(2).find("The cursor and centred lines"), std::string::npos);
  EXPECT_EQ(second.text(5, 5, 38), "This line begins at column 5 of row 5.");
  EXPECT_EQ(second.text(40, 7, 33), "And this one at column 40, row 7.");

  const auto& third = result.snapshots[2];
  EXPECT_EQ(third.text(5, 10, 11), "Hello, Ada!");

  const auto& fourth = result.snapshots[3];
  EXPECT_NE(fourth.row(2).find("Sounds from the speaker"), std::string::npos);
  EXPECT_NE(fourth.row(18).find("That is the end of the tour, Ada."), std::string::npos)
      << fourth.row(18);
  EXPECT_TRUE(result.traceHas("bell"));
  EXPECT_TRUE(result.traceHas("tone 800 150"));  // the chime
  EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
}  // namespace lp
