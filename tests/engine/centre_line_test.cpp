// Visible length and centring of a line that may hold "~" codes.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/text_line.h"
#include "tests/engine/engine_fixture.h"

namespace lp::test {
namespace {

TEST(CentreLine, VisibleLengthDiscountsEveryTildeCode) {
  const struct {
    const char* line;
    int length;
  } cases[] = {{"abc", 3}, {"~R~Ixx", 2}, {"~~", -2}, {"", 0}, {"a~", 0}};
  for (const auto& c : cases) EXPECT_EQ(visibleLength(c.line), c.length) << c.line;
}

TEST(CentreLine, PadsBothSidesWithTheOddBlankAtTheEnd) {
  const std::string long140(140, 'x');
  const struct {
    std::string line;
    int width;
    std::string centred;
  } cases[] = {
      {"abc", 7, "  abc  "},
      {"abc", 8, "  abc   "},
      {"~Rabc", 7, "  ~Rabc  "},  // codes take no columns
      {"abcdef", 4, "abcd"},
      {"ab", 2, "ab"},
      {"", 6, "      "},
      {"abc", 0, ""},
      {"abc", -3, ""},
      // The line holds at most 150 characters: the padding pushes its end out.
      {long140, 200, std::string(30, ' ') + std::string(120, 'x')},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    f.line(c.line);
    centreLine(f.ctx, c.width);
    EXPECT_EQ(f.state.currentLine, c.centred) << c.line << " in " << c.width;
  }
}

}  // namespace
}  // namespace lp::test
