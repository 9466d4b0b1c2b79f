// The include settings record: every field from its place in the file, the
// utility list closed up, refusals, and damaged files read safely.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/lesson_settings.h"
#include "engine/settings/include_file.h"
#include "tools/lnkit/include_format.h"

namespace lp {
namespace {

// Gives the smallest record the parser accepts in these tests: the signature in bytes 0 to 3 and
// zeros after it. A zero length byte means an empty text and a zero switch means off, so a test
// writes just the fields it is about.
std::vector<uint8_t> record() {
  std::vector<uint8_t> bytes(kIncludeRecordBytes, 0);
  std::copy(kIncludeSignature, kIncludeSignature + 4, bytes.begin());
  return bytes;
}

// Stores a text the way the record holds it, a length byte at the offset and the characters right
// behind it, with no terminator. Nothing here checks the field's width: the caller must pass a
// text that fits, or it runs into the next field.
void putText(std::vector<uint8_t>& bytes, size_t offset, const std::string& text) {
  bytes[offset] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

// Gives neighbouring fields different values, so that a field read from the wrong offset shows up
// as a wrong value. The offsets are written out as numbers here rather than taken from the writer,
// which keeps this check independent of buildIncludeFile.
TEST(IncludeFile, EachFieldComesFromItsPlaceInTheRecord) {
  std::vector<uint8_t> bytes = record();
  // Each byte holds its own offset, so an expected value below is also the place the field is read
  // from: navFg 4 is byte 4, voiceCalibrationForm 19 is byte 19.
  for (size_t i = 4; i < 20; ++i) bytes[i] = static_cast<uint8_t>(i);
  const char* texts[14] = {"Onward", "Aid",  "Stop", "Return",  "Tools", "NOTE", "Q:",
                           "A:",     "Yes!", "No.",  "RESULTS", "Pick",  "Done", "TIP"};
  // A text field takes 77 bytes, one for the length and 76 for characters. Fourteen of them from
  // 20 end at 20 + 14 * 77 = 1098, where the utility names begin.
  for (size_t k = 0; k < 14; ++k) putText(bytes, 20 + 77 * k, texts[k]);
  // Ten names of 31 bytes reach from 1098 to 1408, and ten commands of 41 bytes from there to
  // 1818. Filling the first entry of both lists pins where each list starts.
  putText(bytes, 1098, "Calc");
  putText(bytes, 1408, "#Ucalc.exe");
  const char* tools[5] = {"Exit", "Info", "Kit", "Go", "Prev"};
  for (size_t k = 0; k < 5; ++k) putText(bytes, 1818 + 5 * k, tools[k]);
  // These offsets do not fit in a byte, so 1800 is taken off: byte 1843 holds 43 and byte 1853
  // holds 53. The last one is read as the toolClick switch, which is on for 53 as for other values
  // but 0.
  for (size_t i = 1843; i < 1854; ++i) bytes[i] = static_cast<uint8_t>(i - 1800);

  const IncludeParse parse = parseIncludeFile(bytes);
  ASSERT_EQ(parse.status, IncludeStatus::Ok);
  const LessonSettings& s = parse.settings;
  EXPECT_EQ(s.navFg, 4);
  EXPECT_EQ(s.navBg, 5);
  EXPECT_EQ(s.navHotFg, 6);
  EXPECT_EQ(s.navSelFg, 7);
  EXPECT_EQ(s.navSelBg, 8);
  EXPECT_EQ(s.navSelHotFg, 9);
  EXPECT_EQ(s.buttonFg, 10);
  EXPECT_EQ(s.buttonBg, 11);
  EXPECT_EQ(s.buttonSelFg, 12);
  EXPECT_EQ(s.buttonSelBg, 13);
  EXPECT_EQ(s.navRowBg, 14);
  EXPECT_TRUE(s.voiceOnInclude);  // 15: any value but 0
  EXPECT_EQ(s.voiceCalibrationForm, 19);
  // Pointers to the settings in the order of their fields in the record, so index k here matches
  // texts[k] above. The two arrays must be changed together.
  const std::string* read[14] = {&s.labelNext,           &s.labelHelp,       &s.labelQuit,
                                 &s.labelBack,           &s.labelUtilities,  &s.textRemember,
                                 &s.textQuestion,        &s.textAnswer,      &s.textRight,
                                 &s.textWrong,           &s.textTestResults, &s.textSelectHelp,
                                 &s.textAlreadyAnswered, &s.textHint};
  for (size_t k = 0; k < 14; ++k) EXPECT_EQ(*read[k], texts[k]) << k;
  EXPECT_EQ(s.utilityCount, 1);
  EXPECT_EQ(s.utilityNames[0], "Calc");
  EXPECT_EQ(s.utilityCommands[0], "#Ucalc.exe");
  const std::string* readTools[5] = {&s.toolQuit, &s.toolHelp, &s.toolUtils, &s.toolNext,
                                     &s.toolBack};
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(*readTools[k], tools[k]) << k;
  EXPECT_EQ(s.toolPanelBg, 43);
  EXPECT_EQ(s.toolPanelFg, 44);
  EXPECT_EQ(s.toolFaceBg, 45);
  EXPECT_EQ(s.toolLightFg, 46);
  EXPECT_EQ(s.toolShadowFg, 47);
  EXPECT_EQ(s.toolLabelFg, 48);
  EXPECT_EQ(s.toolHotFg, 49);
  EXPECT_EQ(s.toolMarkChar, 50);
  EXPECT_EQ(s.toolMarkFg, 51);
  EXPECT_EQ(s.toolMarkBg, 52);
  EXPECT_TRUE(s.toolClick);
}

TEST(IncludeFile, EmptyFieldsStayEmptyAndOffSwitchesAreOff) {
  const IncludeParse parse = parseIncludeFile(record());
  ASSERT_EQ(parse.status, IncludeStatus::Ok);
  EXPECT_EQ(parse.settings.labelHelp, "");
  EXPECT_EQ(parse.settings.toolQuit, "");
  EXPECT_FALSE(parse.settings.voiceOnInclude);
  EXPECT_FALSE(parse.settings.toolClick);
  EXPECT_EQ(parse.settings.utilityCount, 0);
}

// Every entry gets a command but just the listed ones get a name, which shows that the name alone
// decides whether an entry is kept. With {3, 7} the count is 2, "Tool 3" and "#Dcmd3" move to
// index 0, and "Tool 7" and "#Dcmd7" to index 1.
TEST(IncludeFile, UtilitiesWithoutANameAreLeftOutAndTheRestCloseUp) {
  const struct {
    std::vector<int> named;  // 1-based entries of the file that have a name
  } cases[] = {{{3, 7}}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {{10}}, {{}}};
  for (const auto& c : cases) {
    LessonSettings s;
    for (int i = 1; i <= 10; ++i) {
      s.utilityCommands[static_cast<size_t>(i - 1)] = "#Dcmd" + std::to_string(i);
    }
    for (int i : c.named) s.utilityNames[static_cast<size_t>(i - 1)] = "Tool " + std::to_string(i);
    const IncludeParse parse = parseIncludeFile(buildIncludeFile(s));
    ASSERT_EQ(parse.status, IncludeStatus::Ok);
    const LessonSettings& got = parse.settings;
    ASSERT_EQ(got.utilityCount, static_cast<int>(c.named.size()));
    for (size_t k = 0; k < c.named.size(); ++k) {
      EXPECT_EQ(got.utilityNames[k], "Tool " + std::to_string(c.named[k]));
      EXPECT_EQ(got.utilityCommands[k], "#Dcmd" + std::to_string(c.named[k]));
    }
    // The slots behind the kept entries must be empty in both lists; a command whose entry had no
    // name may not linger there.
    for (size_t k = c.named.size(); k < kUtilityEntries; ++k) {
      EXPECT_EQ(got.utilityNames[k], "");
      EXPECT_EQ(got.utilityCommands[k], "");
    }
  }
}

// Takes the defaults through the writer and back through the parser. The literal values also pin
// the defaults themselves, while textSelectHelp is compared with the source and so checks the
// round trip alone.
TEST(IncludeFile, TheDefaultsWrittenOutReadBackTheSame) {
  LessonSettings defaults;
  setDefaultSettings(defaults);
  const std::vector<uint8_t> bytes = buildIncludeFile(defaults);
  ASSERT_EQ(bytes.size(), kIncludeRecordBytes);
  const IncludeParse parse = parseIncludeFile(bytes);
  ASSERT_EQ(parse.status, IncludeStatus::Ok);
  const LessonSettings& s = parse.settings;
  EXPECT_EQ(s.labelUtilities, "Utilities");
  EXPECT_EQ(s.textSelectHelp, defaults.textSelectHelp);
  EXPECT_EQ(s.toolUtils, "Util");
  EXPECT_EQ(s.toolMarkChar, 251);
  EXPECT_EQ(s.voiceCalibrationForm, 1);
  EXPECT_TRUE(s.toolClick);
}

TEST(IncludeFile, SignaturesAndShortFiles) {
  const auto withHead = [](std::vector<uint8_t> head, size_t size) {
    std::vector<uint8_t> bytes(size, 0);
    // The smaller of the two sizes is copied, so a head longer than the file asked for is cut
    // instead of written past its end.
    std::copy_n(head.begin(), std::min(head.size(), size), bytes.begin());
    return bytes;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    IncludeStatus status;
  } cases[] = {
      {"the older signature", withHead({0x03, 0x49, 0x04, 0x43}, kIncludeRecordBytes),
       IncludeStatus::OldFormat},
      {"the older signature, short", withHead({0x03, 0x49, 0x04, 0x43}, 4),
       IncludeStatus::OldFormat},
      {"another signature", withHead({0x03, 'I', 'N', 'C'}, kIncludeRecordBytes),
       IncludeStatus::NotIncludeFile},
      {"an empty file", {}, IncludeStatus::NotIncludeFile},
      {"three bytes of the signature", withHead({0x03, 0x49, 0x06}, 3),
       IncludeStatus::NotIncludeFile},
      {"the signature alone", withHead({0x03, 0x49, 0x06, 0x43}, 4), IncludeStatus::TooShort},
      {"one byte short", withHead({0x03, 0x49, 0x06, 0x43}, kIncludeRecordBytes - 1),
       IncludeStatus::TooShort},
      {"longer than the record", withHead({0x03, 0x49, 0x06, 0x43}, kIncludeRecordBytes + 100),
       IncludeStatus::Ok},
  };
  // The signature is judged before the length: four bytes with the older signature give OldFormat,
  // not TooShort. Fewer than four bytes cannot hold a signature and give NotIncludeFile, and bytes
  // beyond the record are ignored.
  for (const auto& c : cases) {
    EXPECT_EQ(parseIncludeFile(c.bytes).status, c.status) << c.what;
  }
}

TEST(IncludeFile, LengthBytesAboveTheFieldsAreCutToThem) {
  std::vector<uint8_t> bytes = record();
  // With 'x' everywhere behind the signature, a text cut at the right place is a plain run of 'x'.
  // One character too many in labelNext would take in byte 97, the next field's length byte, and
  // the comparison would fail.
  std::fill(bytes.begin() + 4, bytes.end(), uint8_t{'x'});
  for (size_t k = 0; k < 14; ++k) bytes[20 + 77 * k] = 255;
  for (size_t k = 0; k < 10; ++k) bytes[1098 + 31 * k] = 200;
  // Here and for the tool labels the length is just one above the room, 41 for 40 characters and 5
  // for 4, which catches a limit that is off by one.
  for (size_t k = 0; k < 10; ++k) bytes[1408 + 41 * k] = 41;
  for (size_t k = 0; k < 5; ++k) bytes[1818 + 5 * k] = 5;
  const IncludeParse parse = parseIncludeFile(bytes);
  ASSERT_EQ(parse.status, IncludeStatus::Ok);
  const LessonSettings& s = parse.settings;
  EXPECT_EQ(s.labelNext, std::string(76, 'x'));
  EXPECT_EQ(s.textHint, std::string(76, 'x'));
  EXPECT_EQ(s.utilityCount, 10);
  EXPECT_EQ(s.utilityNames[9], std::string(30, 'x'));
  EXPECT_EQ(s.utilityCommands[9], std::string(40, 'x'));
  EXPECT_EQ(s.toolBack, std::string(4, 'x'));
  EXPECT_EQ(s.toolMarkChar, 'x');  // the fields after the strings are where they belong
}

}  // namespace
}  // namespace lp
