// The menu file in the kit: dump then build gives the same bytes, damaged
// files included; bad text is refused with its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/chapter_menu/menu_file.h"
#include "tools/lnkit/lesson_formats.h"
#include "tools/lnkit/menu_format.h"

namespace lp {
namespace {

std::vector<uint8_t> sampleFile() {
  ChapterMenu m;
  m.entryCount = 2;
  m.menuTitle = "Cours \x82l\x82mentaire";  // code page 437 letters
  m.heading1 = "Pick one";
  m.backgroundChar = 177;
  m.boxStyle = 7;
  m.exitItem = "Leave";
  m.entries[0] = {"Pages", "PAGES"};
  m.entries[1] = {"Sounds", "SOUNDS"};
  return buildMenuFile(m);
}

void expectRoundTrip(const std::vector<uint8_t>& bytes, const std::string& what) {
  std::string error;
  const LessonFormat* format = formatOfFile("ANY.MNU", bytes);
  ASSERT_NE(format, nullptr) << what;
  EXPECT_EQ(format->name, kMenuKind) << what;
  const auto text = format->dump(bytes, error);
  ASSERT_TRUE(text) << what << ": " << error;
  EXPECT_EQ(formatToBuild("out.any", *text), format) << what;
  const auto rebuilt = format->build(*text, error);
  ASSERT_TRUE(rebuilt) << what << ": " << error << "\n" << *text;
  EXPECT_EQ(*rebuilt, bytes) << what << "\n" << *text;
}

TEST(MenuFormat, DumpThenBuildGivesTheSameBytes) {
  expectRoundTrip(sampleFile(), "sample");
  std::vector<uint8_t> odd = sampleFile();
  odd[2] = 'N';          // the older signature
  odd[4] = 30;           // a count the record cannot hold
  odd[47] = 'z';         // heading 1's first byte changed under its length
  odd[143 + 20] = 0x41;  // a byte after the exit item's text
  odd[172] = 200;        // a length over the field
  odd[172 + 3] = '\r';   // a line break inside an item
  odd.push_back(0x1A);
  expectRoundTrip(odd, "odd fields");
}

// The count the entries give is not written, so an entry added to a dump counts.
TEST(MenuFormat, AnEntryAddedToADumpIsOnTheMenu) {
  std::string error;
  auto text = *dumpMenuFile(sampleFile(), error);
  EXPECT_EQ(text.find("entries "), std::string::npos) << text;
  text += "entry-3-text \"Markers\"\nentry-3-chapter \"MARKERS\"\n";
  const auto bytes = buildMenuText(text, error);
  ASSERT_TRUE(bytes) << error;
  const MenuParse parse = parseMenuFile(*bytes);
  ASSERT_EQ(parse.status, MenuStatus::Ok);
  EXPECT_EQ(parse.menu.entryCount, 3);
  EXPECT_EQ(parse.menu.entries[2].chapterName, "MARKERS");
}

TEST(MenuFormat, TextBuildsTheFileTheReaderReads) {
  std::string error;
  const auto bytes = buildMenuText(
      "; lnkit mnu\ntitle \"Our \"course\"\"\nprefix-style 4\nentry-2-text \"Second\"\n"
      "entry-2-chapter \"TWO\"\nexit \"Out\"\n",
      error);
  ASSERT_TRUE(bytes) << error;
  const MenuParse parse = parseMenuFile(*bytes);
  ASSERT_EQ(parse.status, MenuStatus::Ok);
  EXPECT_EQ(parse.menu.entryCount, 2);  // the highest entry named
  EXPECT_EQ(parse.menu.menuTitle, "Our \"course\"");
  EXPECT_EQ(parse.menu.prefixStyle, 4);
  EXPECT_EQ(parse.menu.entries[1].chapterName, "TWO");
  EXPECT_TRUE(parse.menu.entries[0].chapterName.empty());
}

TEST(MenuFormat, BadTextIsRefusedWithItsLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"box-style 256", "line 1: \"box-style\" needs one number, 0 to 255"},
      {"entry-21-text \"x\"", "line 1: entries are numbered 1 to 20"},
      {"entry-1-name \"x\"", "line 1: unknown field \"entry-1-name\""},
      {"entry-1-chapter \"NINELONG1\"",
       "line 1: the entry-1-chapter text is longer than 8 characters"},
      {"exit \"a\"\nexit \"b\"", "line 2: \"exit\" is given twice"},
      {"title Plain", "line 1: \"title\" needs its text between double quotes"},
      {"signature-bytes 03 4D", "line 1: \"signature-bytes\" needs 4 hexadecimal bytes"},
      {"exit-bytes 03", "line 1: \"exit-bytes\" needs 29 hexadecimal bytes"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(buildMenuText(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace lp
