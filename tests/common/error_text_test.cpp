// The error texts and the hexadecimal helpers of the error screen.
#include <gtest/gtest.h>

#include "common/error_screen.h"

namespace lp {
namespace {

// Checks errorText and the hexadecimal helpers against fixed values. The codes are picked on both
// sides of gaps in the table, such as 13 and 14 or 158 and 159, and a code without an entry, -1
// included, must give the fallback text.
TEST(ErrorText, KnownCodesAndGapsInTheTable) {
  const struct {
    int code;
    std::string_view text;
  } cases[] = {
      {0, "OK"},
      {2, "File not found"},
      {13, "Invalid access code"},
      {14, "Unidentified/Unknown Error Condition"},
      {15, "Invalid Drive Specificiation"},
      {18, "No more files"},
      {19, "Unidentified/Unknown Error Condition"},
      {100, "Disk read error (past end of file?)"},
      {106, "Invalid numeric format"},
      {158, "Sector not found"},
      {159, "Unidentified/Unknown Error Condition"},
      {160, "Device write fault (printer off line, out of paper?)"},
      {162, "Hardware failure"},
      {200, "Division by zero"},
      {214, "Collection overflow error"},
      {215, "Unidentified/Unknown Error Condition"},
      {-1, "Unidentified/Unknown Error Condition"},
      {255, "Unidentified/Unknown Error Condition"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorText(c.code), c.text) << c.code;
}

TEST(ErrorText, HexDigitsAreUpperCaseMostSignificantFirst) {
  EXPECT_EQ(hexByte(0), "00");
  // 0A and F0 would expose swapped digits, which a value such as 00 cannot.
  EXPECT_EQ(hexByte(0x0A), "0A");
  EXPECT_EQ(hexByte(0xF0), "F0");
  // Small values are filled up with zeros to four digits: 255 is FF and becomes 00FF.
  EXPECT_EQ(hexWord(255), "00FF");
  EXPECT_EQ(hexWord(0x1234), "1234");
  EXPECT_EQ(hexWord(0xABCD), "ABCD");
  EXPECT_EQ(hexWord(0xFFFF), "FFFF");
}

}  // namespace
}  // namespace lp
