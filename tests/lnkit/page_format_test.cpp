// The kit's text form of help and hypertext files: pages in, the same bytes out again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hypertext/hypertext.h"
#include "tools/lnkit/lesson_formats.h"
#include "tools/lnkit/page_format.h"

namespace lp {
namespace {

// Builds a hypertext page file from text lines, reads it back with the engine's reader and checks
// that its dump builds the same bytes again. In a "page LINES WIDTH TITLE" line a dash stands for
// a number that the lines themselves give, and the dump writes the dash back. Numbers that differ
// from the lines are kept, and lines past the count stay in the file. A file the line form cannot
// express goes through a raw form, and a mistake is answered with the line it belongs to.
TEST(PageFileText, PagesBuildIntoTheIndexAndDumpBuildsTheSameBytes) {
  const std::string source =
      "; lnkit page-file\n"
      "colours 14 1\n"
      "page - - Modem\n"
      "|A modem joins a computer\n"
      "|to a telephone line.\n"
      "| \n"
      "page 1 30 Sound\n"
      "| #VHELLO.VOC\n"
      "|not counted\n";
  std::string error;
  const auto file = buildPageFile(source, error);
  ASSERT_TRUE(file) << error;
  PageFile read;
  ASSERT_EQ(readPageFile(*file, PageFileKind::Hypertext, read), PageFileStatus::Ok);
  ASSERT_EQ(read.index.size(), 2u);
  EXPECT_EQ(read.textColour, 14);
  EXPECT_EQ(read.index[0].title, "Modem");
  EXPECT_EQ(read.index[0].lineCount, 3);
  EXPECT_EQ(read.index[0].width, 24);
  EXPECT_EQ(read.index[1].lineCount, 1);
  EXPECT_EQ(read.index[1].width, 30);
  EXPECT_EQ(unpackPage(packedPage(*file, read.index[1]), read.codeTable),
            (std::vector<std::string>{" #VHELLO.VOC", "not counted"}));

  const auto text = dumpPageFile(*file, error);
  ASSERT_TRUE(text) << error;
  EXPECT_NE(text->find("page - - Modem\n|A modem joins a computer\n"), std::string::npos);
  EXPECT_NE(text->find("page 1 30 Sound\n"), std::string::npos) << *text;
  const auto again = buildPageFile(*text, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(*again, *file);
  EXPECT_EQ(formatToBuild("HELP.HLP", "")->name, kPageFileKind);
  EXPECT_EQ(formatOfFile("x", *file)->name, kPageFileKind);

  // A page whose last line is unfinished cannot be written back as lines: raw bytes.
  std::vector<uint8_t> odd = *file;
  odd.insert(odd.begin() + 27, 0x11);  // shifts nothing the index points at
  for (size_t i = 21; i < 25; ++i) odd[i] = 0;
  const auto rawText = dumpPageFile(odd, error);
  ASSERT_TRUE(rawText) << error;
  EXPECT_TRUE(rawText->starts_with("; lnkit page-file raw\n"));
  const auto rawAgain = buildPageFile(*rawText, error);
  ASSERT_TRUE(rawAgain) << error;
  EXPECT_EQ(*rawAgain, odd);
}

// The dump writes no count the lines give, so a line added to a dumped page
// is on the page the player shows.
TEST(PageFileText, ALineAddedToADumpedPageIsKept) {
  std::string error;
  const auto file = buildPageFile("page - - Modem\n|MODEM\n| \n|joins a computer\n", error);
  ASSERT_TRUE(file) << error;
  auto text = *dumpPageFile(*file, error);
  const std::string added = "|to a telephone line, a much longer line than the others\n";
  text += added;
  const auto again = buildPageFile(text, error);
  ASSERT_TRUE(again) << error;
  PageFile read;
  ASSERT_EQ(readPageFile(*again, PageFileKind::Hypertext, read), PageFileStatus::Ok);
  EXPECT_EQ(read.index[0].lineCount, 4);
  // Without its leading bar and its newline the added text is 55 characters, against 16 for "joins
  // a computer". The width therefore has to be worked out again along with the count, which goes
  // from 3 to 4.
  EXPECT_EQ(read.index[0].width, added.size() - 2);
  EXPECT_EQ(unpackPage(packedPage(*again, read.index[0]), read.codeTable).back(),
            added.substr(1, added.size() - 2));
}

TEST(PageFileText, MistakesAreReportedWithTheirLine) {
  std::string twentyLines;
  for (int i = 0; i < 20; ++i) twentyLines += "|x\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"|early\n", "line 1: a page line before"},
      {"colours 1\n", "line 1: \"colours"},
      {"table 1 2 3\n", "line 1: \"table\""},
      {"page x - T\n", "line 1: \"page LINES"},
      {"page - - " + std::string(31, 't') + "\n", "line 1: a title has"},
      {"page - - T\n|" + std::string(82, 'x') + "\n", "line 2: a page line holds"},
      {"page 20 - T\n", "line 1: page T: at most 19 lines"},
      {"; a line too many\npage - - T\n" + twentyLines, "line 2: page T: at most 19 lines"},
      {"nonsense\n", "line 1: expected"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(buildPageFile(c.text, error)) << c.error;
    // Only the start is compared, so the end of a message may change while its line number and
    // first words stay fixed.
    EXPECT_TRUE(error.starts_with(c.error)) << error;
  }
}

}  // namespace
}  // namespace lp
