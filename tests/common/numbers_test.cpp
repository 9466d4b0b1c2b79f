// Numbers in command arguments: the accepted forms, the 16-bit result and the message on failure.
#include <gtest/gtest.h>

#include "common/numbers.h"
#include "tests/common/common_rig.h"

namespace lp {
namespace {

// Covers two conversions to a signed 16-bit number: parseNumber, which reports bad text with a
// message, and digitsToNumber, which quietly gives 0. Values too large for 16 bits wrap instead of
// failing: 70000 - 65536 = 4464.
constexpr std::string_view kProblem = "message Problem with the number in this Command.";

TEST(ParseNumber, FormsValuesAndFailures) {
  const struct {
    std::string_view text;
    bool ok;
    // Bad text stores -1, which "-1" and "$FFFF" also give, so only the returned bool tells
    // failure from success. Blanks are accepted before the number but not after it or behind the
    // sign.
    int16_t value;
  } cases[] = {
      {"12", true, 12},
      {" 12", true, 12},
      {"   -7", true, -7},
      {"-1", true, -1},
      {"+5", true, 5},
      {"$1F", true, 31},
      {"$1f", true, 31},
      {"-$10", true, -16},
      {"$FFFF", true, -1},
      {"70000", true, 4464},
      {"32768", true, -32768},
      {"99999999999", true, static_cast<int16_t>(static_cast<uint16_t>(99999999999ULL & 0xFFFF))},
      {"12 ", false, -1},
      {"", false, -1},
      {"   ", false, -1},
      {"1,2", false, -1},
      {"$", false, -1},
      {"$g", false, -1},
      {"-", false, -1},
      {"+-1", false, -1},
      {"1F", false, -1},
      {"- 1", false, -1},
  };
  for (const auto& c : cases) {
    test::CommonRig rig;
    rig.fe.key(keys::kEnter);
    // No case expects 99, so a call that left the output unset would be noticed.
    int16_t value = 99;
    EXPECT_EQ(parseNumber(rig.p(), c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    const std::vector<std::string> expected =
        c.ok ? std::vector<std::string>{} : std::vector<std::string>{std::string(kProblem)};
    EXPECT_EQ(rig.traceLines(), expected) << '"' << c.text << '"';
  }
}

TEST(ParseNumber, SilentConversionGivesZeroForBadText) {
  const struct {
    std::string_view text;
    int16_t value;
  } cases[] = {{"123", 123}, {"70000", 4464}, {"", 0}, {"12a", 0}, {"abc", 0}};
  // The whole text has to be a number: "12a" gives 0, not the 12 it starts with.
  for (const auto& c : cases) EXPECT_EQ(digitsToNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace lp
