// Finding a scrambled chapter's offsets from its bytes: pairs other than our
// own are found, our own pair keeps every file it could have made, and what
// is too short or too odd to judge falls back to our pair.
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
  const ScrambleOffsets pairs[] = {{1, 2},   {2, 1},     {0, 2},     {1, 0}, {0, 0},
                                   {5, 250}, {200, 129}, {255, 117}, {3, 4}};
  for (const ScrambleOffsets pair : pairs) {
    const RecoveredOffsets found = recoverScrambleOffsets(scrambled(kScript, pair));
    EXPECT_EQ(found.offsets, pair) << int{pair.odd} << "," << int{pair.even};
    EXPECT_EQ(found.recovered, pair != kDefaultScrambleOffsets);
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

TEST(ScrambleRecovery, RandomBytesAfterASignatureKeepOurPair) {
  std::vector<uint8_t> bytes = {0x03, 0x43, 0x9C, 0x50, 0x0D, 0x0A};
  uint32_t x = 12345;
  for (int i = 0; i < 4000; ++i) {
    x = x * 1103515245u + 12345u;
    bytes.push_back(static_cast<uint8_t>(x >> 16));
  }
  EXPECT_FALSE(recoverScrambleOffsets(bytes).recovered);
}

}  // namespace
}  // namespace lp
