// The test mode's judging of a typed answer by the question's keywords.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "quiz/modes/test_mode_judging.h"

namespace lp {
namespace {

// A table pairs typed answers with nine keyword slots. An answer is right if it contains any
// keyword that is not blank, after spaces are dropped from both and the answer alone is
// capitalised: "n e w y o r k" becomes NEWYORK.
TEST(TestModeJudging, KeywordsWithoutSpacesInTheCapitalisedAnswer) {
  const std::array<std::string, 9> newYork = {"", "NEW YORK"};
  const std::array<std::string, 9> plain = {"NEWYORK"};
  // Keywords are not capitalised, so "cat" cannot match even "CAT". The blank last slot must be
  // skipped, since an empty text is found in every answer.
  const std::array<std::string, 9> small = {"cat", "", "", "", "", "", "", "", "  "};
  const std::array<std::string, 9> none{};
  const std::array<std::string, 9> several = {"PARIS", "", "", "", "", "", "", "", "LUTETIA"};
  const struct {
    const char* answer;
    const std::array<std::string, 9>& keywords;
    bool correct;
  } cases[] = {
      {"new york", newYork, true},
      {"I think New York City", newYork, true},
      {"NEWYORK", newYork, true},
      {"n e w y o r k", plain, true},
      {"new jersey", newYork, false},
      {"new yor", plain, false},
      {"cat", small, false},
      {"CAT", small, false},
      {"", none, false},
      {"anything", none, false},
      {"                                                            ", newYork, false},
      {"old lutetia", several, true},
      {"\x82t\x82 in paris", several, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(isAnswerCorrect(c.answer, c.keywords), c.correct);
  }
}

}  // namespace
}  // namespace lp
