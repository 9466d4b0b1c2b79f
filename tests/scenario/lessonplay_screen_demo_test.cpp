// The demo's chapter of stored screens, pictures and hypertext words, built
// from its sources and played headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/scenario/lessonplay_lesson.h"
#include "tools/lnkit/chapter_writer.h"
#include "tools/lnkit/lesson_formats.h"

namespace lp::test {
namespace {

// Binary mode keeps line ends and control bytes as they are stored, and the stream buffer
// iterators skip no white space. A file that cannot be opened gives an empty string.
std::string demoSource(const std::string& name) {
  std::ifstream in(std::filesystem::path(LP_SOURCE_DIR) / "examples/demo" / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns void because gtest's fatal assertions need it; one that fails leaves this function only,
// not the test that called it.
void buildScreensChapter(const Lesson& lesson) {
  for (const char* name : {"PICTURES.SCR", "HELP.hlp", "WORDS.hyp"}) {
    // The source has ".txt" after the full name, as in PICTURES.SCR.txt, while the built file is
    // written without it.
    const std::string text = demoSource(std::string(name) + ".txt");
    const LessonFormat* format = formatToBuild(name, text);
    ASSERT_NE(format, nullptr) << name;
    std::string error;
    const auto bytes = format->build(text, error);
    ASSERT_TRUE(bytes) << name << ": " << error;
    lesson.dir.write(name, *bytes);
  }
  lesson.dir.write("ART.ans", demoSource("ART.ans"));
  lesson.chapter("START.chp", demoSource("SCREENS.chp"));
  Configuration c;
  // Foreground 15 on background 1 makes the attribute 1 * 16 + 15 = 0x1F, the value expected in
  // the first snapshot.
  c.normalFg = 15;
  c.normalBg = 1;
  c.chapterFileName = "START";
  c.helpFileName = "HELP";
  c.hypertextFileName = "WORDS";
  c.screenFileName = "PICTURES";
  c.formatByte = 5;
  lesson.dir.write("TUT.CNF", buildConfiguration(c));
}

TEST(LessonplayScreenDemo, StoredScreenPictureAndAWordPage) {
  Lesson lesson;
  buildScreensChapter(lesson);
  // The stored screen, the picture, the words page; the modem button's page.
  const RunResult r = lesson.run("snap \"n\" snap \"n\" snap Space Enter snap Enter");
  ASSERT_GE(r.snapshots.size(), 4u) << "exit " << r.exitCode;
  EXPECT_NE(r.snapshots[0].row(4).find("Stored screens and pictures"), std::string::npos)
      << r.snapshots[0].row(4);
  EXPECT_EQ(r.snapshots[0].attr(21, 4), 0x1F);
  EXPECT_NE(r.snapshots[1].row(3).find("An ANSI picture"), std::string::npos)
      << r.snapshots[1].row(3);
  // The picture clears the screen in its own blue: no patches of blue on
  // black around its words (row 25 is the bar's).
  int offBlue = 0;
  for (int row = 1; row < kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col) offBlue += r.snapshots[1].attr(col, row) >> 4 != 1;
  EXPECT_EQ(offBlue, 0);
  EXPECT_NE(r.snapshots[2].row(2).find("Words with pages of their own"), std::string::npos);
  const Snapshot& page = r.snapshots[3];
  bool found = false;
  for (int row = 1; row <= kScreenRows; ++row)
    found = found || page.row(row).find("A modem joins a computer") != std::string::npos;
  EXPECT_TRUE(found);
  EXPECT_FALSE(traceHasLine(r, "error 100"));
}

}  // namespace
}  // namespace lp::test
