// The include file in the kit: dump then build gives the same bytes, odd
// fields included; bad text is refused with its line; left-out fields keep
// the player's defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/lesson_settings.h"
#include "engine/settings/include_file.h"
#include "tools/lnkit/include_format.h"
#include "tools/lnkit/lesson_formats.h"

namespace lp {
namespace {

// Checks a settings record's byte form and text form against each other. Sample bytes come from
// the engine's writer, some then altered at fixed offsets, and pass through a shared helper that
// finds the format from the bytes, dumps them, finds it again from the text and rebuilds. Other
// tests build bytes from text and let the engine's reader show which settings came out. Refusals
// are compared by their full message, wording and line number included.
std::vector<uint8_t> defaultsFile() {
  LessonSettings s;
  setDefaultSettings(s);
  s.utilityNames[2] = "Notes";
  s.utilityCommands[2] = "#Unotes.exe";
  s.labelQuit = "Sortie \x82";  // a code page 437 letter
  return buildIncludeFile(s);
}

// A failed ASSERT leaves only this helper, not the test that called it, so the next sample still
// runs; that is why each message carries the sample's name.
void expectRoundTrip(const std::vector<uint8_t>& bytes, const std::string& what) {
  const LessonFormat* format = formatOfFile("ANY.INC", bytes);
  ASSERT_NE(format, nullptr) << what;
  EXPECT_EQ(format->name, kIncludeKind) << what;
  std::string error;
  const auto text = format->dump(bytes, error);
  ASSERT_TRUE(text) << what << ": " << error;
  // The name out.any does not end in .INC, so the text itself has to lead back to the format.
  // Pointers are compared: both lookups must return the same object.
  EXPECT_EQ(formatToBuild("out.any", *text), format) << what;
  const auto rebuilt = format->build(*text, error);
  ASSERT_TRUE(rebuilt) << what << ": " << error << "\n" << *text;
  EXPECT_EQ(*rebuilt, bytes) << what << "\n" << *text;
}

TEST(IncludeFormat, DumpThenBuildGivesTheSameBytes) {
  expectRoundTrip(defaultsFile(), "defaults");

  std::vector<uint8_t> odd = defaultsFile();
  odd[16] = 0xAA;            // the bytes the player does not read
  // The field is a length byte plus 76 characters, 77 bytes in all, so labelHelp starts at 20 + 77
  // = 97. A length of 200 fits no such field, yet must come back unchanged.
  odd[20] = 200;             // a length byte over the field's 76
  odd[97 + 1] = '\n';        // a line break inside labelHelp
  // With slots of 31 bytes, 1098 + 31 - 1 = 1128 is the last byte of this one; a dump of the used
  // text alone would lose it.
  odd[1098 + 31 - 1] = 'z';  // a byte after the used part of a name
  odd[1818 + 5] = 0;         // an empty tool label
  odd.push_back(0x1A);       // bytes after the record
  odd.push_back(0x00);
  expectRoundTrip(odd, "odd fields");

  std::vector<uint8_t> older = defaultsFile();
  older[2] = 0x04;
  expectRoundTrip(older, "older signature");
}

TEST(IncludeFormat, LeftOutFieldsKeepTheDefaults) {
  std::string error;
  const auto bytes = buildIncludeText(
      "; lnkit inc\nlabel-help \"\"\nnav-fg 4\nutility-7-name \"Clock\"\n"
      "utility-7-command \"#Uclock\"\ntext-hint \" say \"\"what\"\" \"\n",
      error);
  ASSERT_TRUE(bytes) << error;
  const IncludeParse parse = parseIncludeFile(*bytes);
  ASSERT_EQ(parse.status, IncludeStatus::Ok);
  const LessonSettings& s = parse.settings;
  EXPECT_EQ(s.labelHelp, "");
  EXPECT_EQ(s.labelNext, "Next");
  EXPECT_EQ(s.navFg, 4);
  EXPECT_EQ(s.navBg, 7);
  EXPECT_EQ(s.textHint, " say \"\"what\"\" ");  // between the first and the last quote
  // The text names only utility 7, yet it is read back at index 0: the reader skips empty slots,
  // so an index here is not the number used in the text.
  ASSERT_EQ(s.utilityCount, 1);
  EXPECT_EQ(s.utilityNames[0], "Clock");
  EXPECT_EQ(s.utilityCommands[0], "#Uclock");
  EXPECT_TRUE(s.toolClick);
}

TEST(IncludeFormat, BadTextIsRefusedWithItsLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"nav-fg 256", "line 1: \"nav-fg\" needs one number, 0 to 255"},
      {"nav-fg", "line 1: \"nav-fg\" needs one number, 0 to 255"},
      {"; c\nnav-colour 1", "line 2: unknown field \"nav-colour\""},
      {"label-next Next", "line 1: \"label-next\" needs its text between double quotes"},
      {"tool-quit \"Leave\"", "line 1: the tool-quit text is longer than 4 characters"},
      {"nav-fg 1\nnav-fg 2", "line 2: \"nav-fg\" is given twice"},
      {"label-next \"a\"\nlabel-next-bytes 00", "line 2: \"label-next\" is given twice"},
      {"tool-quit-bytes 01 02", "line 1: \"tool-quit-bytes\" needs 5 hexadecimal bytes"},
      {"unused 0", "line 1: \"unused-bytes\" needs 3 hexadecimal bytes"},
      {"signature-bytes 03 49", "line 1: \"signature-bytes\" needs 4 hexadecimal bytes"},
      {"extra-bytes 0x", "line 1: \"extra-bytes\" takes hexadecimal bytes"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(buildIncludeText(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(IncludeFormat, ShortFilesAreNotDumped) {
  std::vector<uint8_t> bytes = defaultsFile();
  bytes.resize(kIncludeRecordBytes - 1);
  std::string error;
  EXPECT_FALSE(dumpIncludeFile(bytes, error));
  EXPECT_EQ(error, "too short for an include file: 1853 bytes (it holds 1854)");
  EXPECT_FALSE(holdsIncludeFile(bytes));
}

TEST(IncludeFormat, TheDemoIncludeFileBuildsAndChangesTheBar) {
  std::ifstream in(std::string(LP_SOURCE_DIR) + "/examples/demo/BAR.INC.txt", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const auto bytes = buildIncludeText(text, error);
  ASSERT_TRUE(bytes) << error;
  expectRoundTrip(*bytes, "demo");
  const IncludeParse parse = parseIncludeFile(*bytes);
  ASSERT_EQ(parse.status, IncludeStatus::Ok);
  LessonSettings defaults;
  setDefaultSettings(defaults);
  EXPECT_NE(parse.settings.labelNext, defaults.labelNext);
  EXPECT_NE(parse.settings.navBg, defaults.navBg);
  EXPECT_EQ(parse.settings.utilityCount, 1);
}

}  // namespace
}  // namespace lp
