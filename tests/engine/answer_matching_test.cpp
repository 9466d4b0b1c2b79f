// Judging typed answers and keys against an answer-list line.
#include <gtest/gtest.h>

#include "engine/answers/answers.h"

namespace lp {
namespace {

TEST(AnswerMatching, TypedAnswers) {
  const struct {
    const char* answer;
    const char* list;
    bool exact;
    bool right;
  } cases[] = {
      // Lower-case containment: any non-empty entry anywhere in the answer.
      {"The capital is Paris", "Paris,paris", false, true},
      {"It is Paris!", "paris", false, true},
      {"copy a:*.*", "copy", false, true},
      {"Rome", "Paris,paris", false, false},
      {"par", "paris", false, false},
      {"anything", ",", false, false},  // empty entries accept nothing
      {"anything", "", false, false},
      {"second", "first,second", false, true},
      // Only A to Z change case: accented letters must match as written.
      {"\x8E"
       "BER",
       "\x84"
       "ber",
       false, false},
      // Exact: equal to an entry, letter case included.
      {"The capital is Paris", "Paris,paris", true, false},
      {"Paris", "Paris,paris", true, true},
      {"paris", "Paris", true, false},
      {"Paris ", "Paris", true, false},
      // Five entries are held, each cut to 30 characters.
      {"five", "a,b,c,d,five", true, true},
      {"123456789012345678901234567890", "123456789012345678901234567890XYZ", true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matchTypedAnswer(c.answer, c.list, c.exact), c.right)
        << '"' << c.answer << "\" against \"" << c.list << '"' << (c.exact ? " exactly" : "");
  }
}

TEST(AnswerMatching, KeysCompareWithTheFirstCharacterOfEachEntry) {
  const struct {
    int key;
    const char* list;
    bool right;
  } cases[] =
      {
          {'Y', "Y,J", true},         {'J', "Y,J", true},    {'y', "Y,J", false},
          {'y', "Y,y", true},         {'Y', "Yes,No", true}, {'e', "Yes,No", false},
          {'F', "A,B,C,D,E,F", true},                       // six entries are held
          {13, ",", false},           {133, "\x85", true},  // a click's code against a character
      };
  for (const auto& c : cases) {
    EXPECT_EQ(matchKeyAnswer(c.key, c.list), c.right) << c.key << " against \"" << c.list << '"';
  }
}

}  // namespace
}  // namespace lp
