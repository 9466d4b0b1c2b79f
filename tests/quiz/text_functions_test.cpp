// The quiz player's text functions: blanks, centring with an odd remainder,
// padding, trimming and letter case.
#include <gtest/gtest.h>

#include "quiz/screen/text_functions.h"

namespace lp {
namespace {

TEST(QuizTextFunctions, BlankMeansEmptyOrOnlySpaces) {
  EXPECT_TRUE(isBlank(""));
  EXPECT_TRUE(isBlank("    "));
  EXPECT_FALSE(isBlank("  x "));
  EXPECT_FALSE(isBlank("\t"));
}

TEST(QuizTextFunctions, CentreGivesTheOddCharacterToTheRight) {
  const struct {
    const char* text;
    int width;
    char fill;
    const char* expected;
  } cases[] = {
      {"ab", 5, '*', "*ab**"},    {"abc", 5, '*', "*abc*"}, {"", 3, '-', "---"},
      {"abcdef", 4, ' ', "abcd"}, {"abcd", 4, ' ', "abcd"}, {"x", 0, ' ', ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(centreText(c.text, c.width, c.fill), c.expected);
  }
}

TEST(QuizTextFunctions, PadTrimRemoveAndRepeat) {
  EXPECT_EQ(padRight("ab", 4, '.'), "ab..");
  EXPECT_EQ(padRight("abcdef", 3), "abc");
  EXPECT_EQ(trimRight("ab  a  "), "ab  a");
  EXPECT_EQ(trimRight("xx--", '-'), "xx");
  EXPECT_EQ(trimRight("   "), "");
  EXPECT_EQ(removeSpaces(" New  York "), "NewYork");
  EXPECT_EQ(repeatChar(3, '\xC4'), "\xC4\xC4\xC4");
  EXPECT_EQ(repeatChar(-2, 'x'), "");
}

TEST(QuizTextFunctions, UpperCaseTurnsOnlyAToZ) {
  // 0x81 and 0x84 are small u and a with diaeresis in the display code page.
  EXPECT_EQ(upperCase("new york 1-z \x81\x84"), "NEW YORK 1-Z \x81\x84");
}

}  // namespace
}  // namespace lp
