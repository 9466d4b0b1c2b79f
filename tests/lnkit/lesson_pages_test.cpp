// lnkit pages: a small lesson of page ends, a question, a key wait and a
// chapter it leads to, pictured page by page; each picture is the
// renderer's picture of the screen a scripted headless run shows there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/snapshot.h"
#include "platform/render/png_file.h"
#include "platform/render/screen_image.h"
#include "tests/support/scenario.h"
#include "tools/lnkit/lesson_formats.h"
#include "tools/lnkit/lesson_pages.h"

namespace lp {
namespace {

void writeLesson(const test::TempDir& dir) {
  std::string error;
  const std::string cnf =
      "; lnkit cnf\nnormal-colours 15 1\nhighlight-colours 14 4\n"
      "chapter INTRO\nformat 5\n";
  dir.write("TUT.CNF", *formatToBuild("TUT.CNF", cnf)->build(cnf, error));
  // Page 2 is the key wait after the question's answer; the wrong answer's
  // text is never shown, since the first choice is taken.
  dir.write(
      "INTRO.chp",
      "#EF,15,1\r\n#C5,R5\r\nPage one\r\n#W\r\n#EF,15,1\r\n#C5,R5\r\nWhich is the largest?\r\n"
      "#QM,A,q,2\r\nJupiter\r\nMars\r\n@2\r\n#C5,R12\r\nNo.\r\n#X\r\n@1\r\n#C5,R12\r\n"
      "Right: Jupiter.\r\n#D0\r\n#EF,15,1\r\n#C5,R5\r\nType a word:\r\n#QQ,C\r\nword\r\n"
      "&1\r\n&2\r\n&3\r\n#EF,15,1\r\n#C5,R5\r\nPage three\r\n#W\r\n#JF,TWO\r\n");
  dir.write("TWO.chp", "#EF,15,1\r\n#C5,R5\r\nChapter two\r\n#W\r\n#JF,INTRO\r\n");
}

TEST(LessonPages, EachPageIsPicturedOnceAsTheRendererShowsIt) {
  test::TempDir dir;
  writeLesson(dir);
  const LessonPages made = pictureLessonPages(dir.path("TUT.CNF"), dir.path("out"));
  ASSERT_EQ(made.error, "");
  std::vector<std::string> labels;
  for (const PagePicture& p : made.pictures)
    labels.push_back(p.chapter + " " + std::to_string(p.page) + " " + p.picture);
  // TWO, reached from INTRO, is not pictured again when played from its start;
  // INTRO, reached again from TWO, stops at its first page.
  EXPECT_EQ(labels, (std::vector<std::string>{"INTRO.chp 1 0001.png", "INTRO.chp 2 0002.png",
                                              "INTRO.chp 3 0003.png", "TWO.chp 1 0004.png"}));

  // The same pages by a script: Next, the first choice, a key, a typed word.
  const test::RunResult r = test::runProgram(test::Program::Lessonplay, dir, {"TUT.CNF"},
                                             "snap Enter Enter snap Enter \"w\" Enter snap Enter "
                                             "snap");
  const std::vector<ScreenSnapshot> shots = parseSnapshots(dir.read("dump.txt"));
  ASSERT_GE(shots.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    const std::string rendered = dir.path("rendered.png");
    ASSERT_TRUE(writePng(
        rendered, {kImageWidth, kImageHeight, renderScreen(shots[k].screen, shots[k].cursor)}));
    EXPECT_EQ(dir.read("out/" + made.pictures[k].picture), dir.read("rendered.png")) << k;
  }
  EXPECT_NE(dir.read("out/0002.png"), dir.read("out/0003.png"));

  const std::string index = dir.read("out/index.html");
  for (const char* caption : {"INTRO.chp, page 1", "INTRO.chp, page 3", "TWO.chp, page 1"})
    EXPECT_NE(index.find(caption), std::string::npos) << caption;
  EXPECT_NE(index.find("<img src=\"0004.png\""), std::string::npos);
  EXPECT_EQ(dir.read("out/0005.png"), "");
}

// The command line: the count in its closing line; no program is run.
TEST(LessonPages, TheCommandLineCountsThePagesAndRunsNoProgram) {
  test::TempDir dir;
  writeLesson(dir);
  dir.write("TWO.chp", "#Utouch ran.txt\r\n#EF,15,1\r\n#C5,R5\r\nChapter two\r\n#W\r\n");
  const std::string command = std::string(LP_LNKIT_BIN) + " pages " + dir.path("TUT.CNF") + " " +
                              dir.path("out") + " >" + dir.path("said.txt") + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.read("said.txt"), "4 pages pictured in " + dir.path("out") + " (index.html)\n");
  EXPECT_EQ(dir.read("ran.txt"), "");
  EXPECT_FALSE(std::filesystem::exists(dir.path("ran.txt")));
}

}  // namespace
}  // namespace lp
