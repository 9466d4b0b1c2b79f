// The kit's writers: the configuration record and scrambled chapter files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/chapter_scramble.h"
#include "tools/lnkit/chapter_writer.h"
#include "tools/lnkit/cnf_writer.h"

namespace lp {
namespace {

std::vector<uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

// The names sit in fixed fields, so the record has one size whatever they hold: 4 colour bytes,
// four fields of 9 (a count, then eight characters padded with zeros) and the format byte, 4 + 36
// + 1 = 41.
TEST(ConfigurationWriter, LaysOutColoursCountedNamesAndFormatByte) {
  Configuration config;
  config.normalFg = 14;
  config.normalBg = 1;
  config.highlightFg = 15;
  config.highlightBg = 4;
  config.chapterFileName = "INTRO";
  config.helpFileName = "";
  config.hypertextFileName = "LONGNAMEXYZ";  // cut to 8
  config.screenFileName = "S";
  config.formatByte = 24;
  const std::vector<uint8_t> expected = {14, 1,   15,  4,                             //
                                         5,  'I', 'N', 'T', 'R', 'O', 0,   0,   0,    //
                                         0,  0,   0,   0,   0,   0,   0,   0,   0,    //
                                         8,  'L', 'O', 'N', 'G', 'N', 'A', 'M', 'E',  //
                                         1,  'S', 0,   0,   0,   0,   0,   0,   0,    //
                                         24};
  EXPECT_EQ(buildConfiguration(config), expected);

  config.formatByte.reset();  // the older layout has no format byte
  const auto older = buildConfiguration(config);
  // Without the format byte the record is 40 bytes, and nothing before the end may move.
  EXPECT_EQ(older, std::vector<uint8_t>(expected.begin(), expected.end() - 1));
}

TEST(ConfigurationWriter, WhatItWritesThePlayerReadsBack) {
  Configuration config;
  config.normalFg = 7;
  config.normalBg = 1;
  // Above 127, so a colour byte handled as signed on either side would come back changed.
  config.highlightFg = 142;
  config.highlightBg = 3;
  config.chapterFileName = "CHAPTER1";
  config.helpFileName = "HLP";
  config.hypertextFileName = "";
  // Ten characters: the writer keeps eight, so this is the one name that does not survive the
  // round trip whole.
  config.screenFileName = "SCREENFILE";
  for (const std::optional<uint8_t> format :
       {std::optional<uint8_t>(14), std::optional<uint8_t>()}) {
    config.formatByte = format;
    const auto parsed = parseConfiguration(buildConfiguration(config));
    // The parser tells the two layouts apart, and the older one still fills every other field, as
    // the checks below show.
    EXPECT_EQ(parsed.status, format ? ConfigStatus::Ok : ConfigStatus::OlderLayout);
    EXPECT_EQ(parsed.config.normalFg, 7);
    EXPECT_EQ(parsed.config.normalBg, 1);
    EXPECT_EQ(parsed.config.highlightFg, 142);
    EXPECT_EQ(parsed.config.highlightBg, 3);
    EXPECT_EQ(parsed.config.chapterFileName, "CHAPTER1");
    EXPECT_EQ(parsed.config.helpFileName, "HLP");
    EXPECT_EQ(parsed.config.hypertextFileName, "");
    EXPECT_EQ(parsed.config.screenFileName, "SCREENFI");
    EXPECT_EQ(parsed.config.formatByte, format);
  }
}

class ScrambleForms : public testing::TestWithParam<ScrambleForm> {};

TEST_P(ScrambleForms, SignatureLineThenLinesThatDescrambleToTheText) {
  const ScrambleForm form = GetParam();
  // The lines cover the edge cases: an empty line, a line of one character, bytes above 0x7F, and
  // a control character in column 1 that must pass.
  const std::vector<std::string> lines = {"#T,Welcome", "", "~Y~I yellow \x82\xe1 text", "%",
                                          "\tindented"};
  std::string text;
  // The source has bare line feeds; the writer has to turn them into CR LF.
  for (const auto& line : lines) text += line + "\n";
  std::string error;
  const auto bytes = scrambleChapter(text, form, error);
  ASSERT_TRUE(bytes) << error;

  const auto& signature =
      form == ScrambleForm::Older ? kOlderScrambledSignature : kNewerScrambledSignature;
  // Four signature bytes and their CR LF; the fixed indexes and the loop below rely on these six
  // being there.
  ASSERT_GE(bytes->size(), 6u);
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes->begin()));
  EXPECT_EQ(scrambledFormOf(*bytes), form);

  // What the player does: split at CR LF after the signature line, descramble each.
  std::vector<std::string> read;
  std::string current;
  for (size_t i = 6; i < bytes->size(); ++i) {
    const auto byte = (*bytes)[i];
    ASSERT_NE(byte, 0x1A) << "end-of-file byte inside the text at " << i;
    if (byte == '\r') {
      ASSERT_LT(i + 1, bytes->size());
      ASSERT_EQ((*bytes)[i + 1], '\n');
      // Works on one line at a time, since the shift depends on the column and the count starts
      // again after each break.
      descrambleLine(current);
      read.push_back(current);
      current.clear();
      ++i;
      continue;
    }
    ASSERT_NE(byte, '\n') << "lone line feed at " << i;
    current.push_back(static_cast<char>(byte));
  }
  // Anything left here would mean that the last line was written without its CR LF.
  EXPECT_TRUE(current.empty());
  EXPECT_EQ(read, lines);
  EXPECT_EQ((*bytes)[4], '\r');
  EXPECT_EQ((*bytes)[5], '\n');

  // The kit's own reader must agree with the hand-made loop above; it drops the signature line and
  // keeps CR LF as the break.
  const auto back = descrambleChapter(*bytes, error);
  ASSERT_TRUE(back) << error;
  std::string crlf;
  for (const auto& line : lines) crlf += line + "\r\n";
  EXPECT_EQ(*back, crlf);
}

INSTANTIATE_TEST_SUITE_P(BothForms, ScrambleForms,
                         testing::Values(ScrambleForm::Older, ScrambleForm::Newer));

TEST(ChapterWriter, RefusesLinesThatWouldScrambleIntoLineBreaksOrEndOfFile) {
  // Odd positions lose 1 and even positions 2: these land on LF, CR or 0x1A.
  struct Case {
    std::string line;
    const char* where;
  };
  // Worked out: 0x0B - 1 = 0x0A, 0x0E - 1 = 0x0D and 0x1B - 1 = 0x1A in odd columns; 0x0C - 2,
  // 0x0F - 2 and 0x1C - 2 give the same three in even ones.
  const std::vector<Case> refused = {
      {"\x0b", "column 1"},  {"\x0e", "column 1"},  {"\x1b", "column 1"},
      {"a\x0c", "column 2"}, {"a\x0f", "column 2"}, {"abc\x1c", "column 4"},
  };
  for (const auto& c : refused) {
    std::string error;
    EXPECT_FALSE(
        scrambleChapter("first\nsecond\n" + c.line + "\nlast\n", ScrambleForm::Newer, error))
        << c.where;
    // Lines and columns count from 1, and the refused line is the third of four.
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
  }
  // The same bytes one position over are harmless.
  std::string error;
  // For example 0x0B in column 2 becomes 0x09, and 0x0C in column 1 becomes 0x0B. The last line
  // has no line feed, which is accepted too.
  EXPECT_TRUE(scrambleChapter("a\x0b\n\x0c\n\x0f\n\x1c\na\x1b", ScrambleForm::Older, error))
      << error;
}

TEST(ChapterWriter, NumbersLinesFromTheGivenFirstLine) {
  std::string error;
  // The last argument is the number of the first line, so the bad second line is reported as 5 +
  // 1.
  EXPECT_FALSE(scrambleChapter("ok\n\x0e\n", ScrambleForm::Newer, error, 5));
  EXPECT_NE(error.find("line 6"), std::string::npos) << error;
}

TEST(ChapterWriter, DescrambleRefusesWhatIsNotScrambled) {
  // The last two have the right length and a CR LF in place, so only the signature bytes can give
  // them away.
  const std::vector<std::vector<uint8_t>> notScrambled = {
      {},
      {0x03, 0x43, 0x04},  // too short for a signature
      bytesOf("#T,plain chapter\r\n"),
      {0x03, 'C', 'H', 'P', '\r', '\n'},
      {0x03, 0x43, 0x05, 0x50, '\r', '\n'},
  };
  for (const auto& bytes : notScrambled) {
    std::string error;
    EXPECT_FALSE(descrambleChapter(bytes, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(ChapterWriter, DescrambleSplitsLinesAsThePlayerReadsThem) {
  std::string error;
  // Layout the indexes below depend on: signature line at 0 to 5, "one" at 6 to 8, its CR LF at 9
  // and 10, "two" at 11 to 13, CR LF at 14 and 15.
  const auto bytes = *scrambleChapter("one\ntwo\n", ScrambleForm::Newer, error);
  struct Case {
    std::vector<uint8_t> bytes;
    std::string text;
  };
  auto withEnd = bytes;
  withEnd.insert(withEnd.begin() + 11, 0x1A);  // after "one" CR LF: the text ends there
  auto loneCr = bytes;
  // The "e" moves from column 3 to column 1; both are odd, so it still descrambles by adding 1 and
  // reads as "e".
  loneCr[7] = '\r';  // in the middle of "one": a line break
  auto loneLf = bytes;
  loneLf.erase(loneLf.begin() + 9);  // "one" ended by LF alone
  auto noLastBreak = bytes;
  // The result still ends in CR LF: the reader adds the break that is missing.
  noLastBreak.resize(noLastBreak.size() - 2);
  const std::vector<Case> cases = {
      {withEnd, "one\r\n"},
      {loneCr, "o\r\ne\r\ntwo\r\n"},
      {loneLf, "one\r\ntwo\r\n"},
      {noLastBreak, "one\r\ntwo\r\n"},
  };
  for (const auto& c : cases) {
    const auto text = descrambleChapter(c.bytes, error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(*text, c.text);
  }

  // 0x0C first on a line descrambles into CR: no plain text file can hold it.
  auto damaged = bytes;
  damaged[6] = 0x0C;
  EXPECT_FALSE(descrambleChapter(damaged, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

}  // namespace
}  // namespace lp
