// Finding a scrambled chapter's offsets from its bytes: our own pair is kept
// whenever it gives chapter text, however odd (divider lines, blank lines,
// single words); other pairs are found when ours gives bytes no chapter
// holds; the result depends on the lines as the player reads them alone.
#include "engine/scramble_recovery.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/lnkit/chapter_writer.h"

namespace lp {
namespace {

const std::string kScript =
    "#T,Scrambled chapters\r\n"
    "#C5,R3\r\n"
    "Welcome to the lesson. This page shows how the player reads\r\n"
    "a chapter that was scrambled by another authoring tool.\r\n"
    "#W\r\n"
    "%\r\n"
    "The second page has ~1colours~0 and a |button| for the help.\r\n"
    "#JJ,end\r\n"
    "@Jend\r\n"
    "#D0\r\n";

std::vector<uint8_t> scrambled(const std::string& text, ScrambleOffsets offsets) {
  std::string error;
  const auto bytes = scrambleChapter(text, ScrambleForm::Newer, error, 1, offsets);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or(std::vector<uint8_t>{});
}

TEST(ScrambleRecovery, FindsEachOffsetOnItsOwn) {
  // Pairs with which our own pair descrambles kScript into bytes no chapter holds.
  const ScrambleOffsets pairs[] = {{2, 1}, {0, 2},    {0, 0},    {5, 250}, {255, 117},
                                   {3, 4}, {129, 66}, {140, 60}, {30, 2}};
  for (const ScrambleOffsets pair : pairs) {
    const auto bytes = scrambled(kScript, pair);
    ASSERT_TRUE(firstStrayByte(bytes, kDefaultScrambleOffsets))
        << int{pair.odd} << "," << int{pair.even};
    const RecoveredOffsets found = recoverScrambleOffsets(bytes);
    EXPECT_EQ(found.offsets, pair) << int{pair.odd} << "," << int{pair.even};
    EXPECT_TRUE(found.recovered);
    EXPECT_TRUE(found.chapterText);
  }
}

// Every text our own pair scrambled is read back with it: nothing weighs
// against a pair that gives chapter text. Among these are files of other
// pairs that our own pair happens to read as chapter text too; they keep
// ours, as any file of ours with that text would.
TEST(ScrambleRecovery, OurOwnPairIsKeptWheneverItGivesChapterText) {
  const auto line = [](char c, size_t n = 78) { return std::string(n, c) + "\r\n"; };
  const std::string rule = line('=');
  const std::string cases[] = {
      "#EF,15,1\r\n#TParts\r\n" + rule + rule + rule +
          "The processor runs the program.\r\nMemory holds the data.\r\n#D0\r\n",
      line('=') + line('=') + "Two rules above.\r\n",
      line('-') + line('-') + line('-') + "#W\r\n",
      line('*') + line('*') + "Stars\r\n" + line('*'),
      line('\xCD') + line('\xCD') + line('\xCD') + "Double line\r\n",  // code page 437
      line('\xC4') + line('\xC4') + "#C1,R5\r\n" + line('\xC4', 40),
      line('\xC4') + line('\xCD') + line('=') + line('-') + line('*'),
      "\r\n\r\n\r\n\r\n\r\nText after blank lines\r\n\r\n",
      "Processor\r\nMemory\r\nDisk\r\nKeyboard\r\nScreen\r\n",
      "=\r\n-\r\n*\r\n\xCD\r\n\xC4\r\n",
      line('=', 150) + line('=', 150) + line('=', 150),
      "\tTabbed\tcolumns\r\n\x80\xFF\x7E\x20\r\n",
      kScript,
  };
  for (const std::string& text : cases) {
    const RecoveredOffsets found = recoverScrambleOffsets(scrambled(text, kDefaultScrambleOffsets));
    EXPECT_EQ(found.offsets, kDefaultScrambleOffsets) << text;
    EXPECT_FALSE(found.recovered) << text;
    EXPECT_TRUE(found.chapterText) << text;
  }
  for (const ScrambleOffsets other : {ScrambleOffsets{1, 0}, ScrambleOffsets{200, 129}}) {
    const auto bytes = scrambled(kScript, other);
    ASSERT_FALSE(firstStrayByte(bytes, kDefaultScrambleOffsets));
    EXPECT_EQ(recoverScrambleOffsets(bytes).offsets, kDefaultScrambleOffsets);
  }
}

TEST(ScrambleRecovery, TooLittleOrTooOddToJudgeKeepsOurPair) {
  const std::string cases[] = {
      "Hi\r\n",                                                       // a few characters
      std::string(40, '=') + "\r\n" + std::string(40, '=') + "\r\n",  // one character
      "",                                                             // only the signature line
  };
  for (const std::string& text : cases) {
    const RecoveredOffsets found = recoverScrambleOffsets(scrambled(text, {7, 9}));
    EXPECT_FALSE(found.recovered) << text;
    EXPECT_EQ(found.offsets, kDefaultScrambleOffsets) << text;
  }
}

// Lines of one character hold nothing at the even positions: that offset has
// nothing to go on, and every offset scores alike, so ours is kept there
// (the first of equals) while the odd one is found.
TEST(ScrambleRecovery, AParityWithNothingSeenKeepsOurOffset) {
  std::string text;
  for (const char c : std::string("thesearetheletterstoreadonebyone"))
    text += std::string(1, c) + "\r\n";
  const RecoveredOffsets found = recoverScrambleOffsets(scrambled(text, {96, 9}));
  EXPECT_TRUE(found.recovered);
  EXPECT_EQ(found.offsets.odd, 96);
  EXPECT_EQ(found.offsets.even, kDefaultScrambleOffsets.even);
}

TEST(ScrambleRecovery, RandomBytesAfterASignatureKeepOurPair) {
  std::vector<uint8_t> bytes = {0x03, 0x43, 0x9C, 0x50, 0x0D, 0x0A};
  uint32_t x = 12345;
  for (int i = 0; i < 4000; ++i) {
    x = x * 1103515245u + 12345u;
    bytes.push_back(static_cast<uint8_t>(x >> 16));
  }
  const RecoveredOffsets found = recoverScrambleOffsets(bytes);
  EXPECT_FALSE(found.recovered);
  EXPECT_FALSE(found.chapterText);  // no pair gives chapter text
  EXPECT_EQ(found.offsets, kDefaultScrambleOffsets);
}

std::vector<uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

// What the player does not read cannot change the pair: the rest of the
// signature line, the kind of line break, what follows a line's first 150
// characters or the end-of-file byte. So a file the kit rebuilds from its
// dump (signature line and line breaks its own) is read with the same pair.
TEST(ScrambleRecovery, OnlyTheLinesThePlayerReadsCount) {
  const ScrambleOffsets pair{128, 64};
  std::string line = "The processor runs the program, memory holds the data. ";
  line = line + line + line;  // past the 150 characters the player reads
  scrambleLine(line, pair);
  const std::string sig = "\x03\x43\x9C\x50";
  const std::string read = line.substr(0, 150);
  const std::string lines = read + "\r\n" + read + "\r\n";
  ASSERT_EQ(recoverScrambleOffsets(bytesOf(sig + "\r\n" + lines)).offsets, pair);
  const std::string variants[] = {
      sig + " made by another tool\x01\x02\r\n" + lines,
      sig + "\n" + read + "\r" + read + "\n",
      sig + "\r\n" + lines + "\x1A\x01\x02\x03 after the end",
      sig + "\r\n" + line + "\x01\x02 past the cut\r\n" + read + "\r\n",
  };
  for (const std::string& v : variants)
    EXPECT_EQ(recoverScrambleOffsets(bytesOf(v)).offsets, pair) << v;
  // The first byte no chapter holds, as the player reads: past the cut it is not read.
  EXPECT_FALSE(firstStrayByte(bytesOf(variants[3]), pair));
  const auto stray = firstStrayByte(bytesOf(sig + "\r\nab\r\ncd\x05\r\n"), {0, 0});
  ASSERT_TRUE(stray);
  EXPECT_EQ(stray->line, 2u);
  EXPECT_EQ(stray->column, 3u);
  EXPECT_EQ(stray->byte, 5);
}

}  // namespace
}  // namespace lp
