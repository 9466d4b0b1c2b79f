// Code page 437 and UTF-8: the table's graphic forms, the round trip, and
// damaged UTF-8.
#include "platform/text/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace lp {
namespace {

TEST(Cp437, GraphicFormsOfTheSampleCodes) {
  const struct {
    uint8_t code;
    char32_t ch;
  } cases[] = {
      {0, 0x2400},   {1, 0x263A},   {3, 0x2665},   {16, 0x25BA},  {24, 0x2191},  {32, U' '},
      {65, U'A'},    {127, 0x2302}, {128, 0x00C7}, {130, 0x00E9}, {176, 0x2591}, {196, 0x2500},
      {201, 0x2554}, {219, 0x2588}, {223, 0x2580}, {225, 0x00DF}, {254, 0x25A0}, {255, 0x00A0},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437ToUnicode(c.code), c.ch) << int(c.code);
}

TEST(Cp437, EveryCodeRoundTripsThroughUnicodeAndUtf8) {
  std::string all;
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
    all.push_back(static_cast<char>(code));
  }
  EXPECT_EQ(utf8ToCp437(cp437ToUtf8(all)), all);
}

TEST(Cp437, ReverseMappingOfControlsAndStrangers) {
  EXPECT_EQ(unicodeToCp437(U'\0'), 0);
  EXPECT_EQ(unicodeToCp437(U'\t'), 9);
  EXPECT_EQ(unicodeToCp437(0x7F), 127);
  EXPECT_EQ(unicodeToCp437(0x03B2), 0xE1);  // beta written for sharp s
  EXPECT_EQ(unicodeToCp437(0x20AC), std::nullopt);
  EXPECT_EQ(utf8ToCp437("caf\xC3\xA9 \xE2\x82\xAC"), "caf\x82 ?");
}

TEST(Cp437, MalformedUtf8BecomesReplacementsAndAlwaysAdvances) {
  const struct {
    std::string bytes;
    std::u32string want;
  } cases[] = {
      {"\xC3\xA9", U"\u00E9"},         {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\x80x", U"\uFFFDx"},            // stray continuation byte
      {"\xC3x", U"\uFFFDx"},            // cut short before an ASCII byte
      {"\xE2\x82", U"\uFFFD"},          // cut short at the end
      {"\xC0\xAF", U"\uFFFD\uFFFD"},    // invalid lead byte of an overlong form
      {"\xE0\x80\xAF", U"\uFFFD"},      // overlong three-byte form
      {"\xED\xA0\x80", U"\uFFFD"},      // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD"},  // past U+10FFFF
      {"\xFF\xFE", U"\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    std::u32string got;
    size_t pos = 0;
    while (pos < c.bytes.size()) {
      const size_t before = pos;
      got.push_back(decodeUtf8(c.bytes, pos));
      ASSERT_GT(pos, before);
    }
    EXPECT_EQ(got, c.want) << c.bytes;
  }
}

TEST(Cp437, AppendUtf8EncodesEachLengthAndRefusesSurrogates) {
  std::string out;
  for (char32_t ch :
       {char32_t{0x41}, char32_t{0xE9}, char32_t{0x2554}, char32_t{0x1F600}, char32_t{0xD800}}) {
    appendUtf8(out, ch);
  }
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

}  // namespace
}  // namespace lp
