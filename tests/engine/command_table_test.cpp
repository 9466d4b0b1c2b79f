// The command table the lesson player assembles from the engine's rows and
// the features' rows.
#include <gtest/gtest.h>

#include <string>

#include "apps/lessonplay/lesson_commands.h"

namespace lp {
namespace {

TEST(CommandTable, HoldsEveryCommandLetterOnceAndOnlyCapitals) {
  const CommandTable table = lessonCommandTable();
  std::string letters;
  for (const CommandEntry& entry : table) letters += entry.letter;
  std::string sorted = letters;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, "ABCDEFGHIJLMNOPQRSTUVWXYZ");  // no "#K"; each letter once
  for (const char letter : sorted) {
    const CommandEntry* entry = findCommand(table, letter);
    ASSERT_NE(entry, nullptr) << letter;
    EXPECT_EQ(entry->letter, letter);
  }
  EXPECT_EQ(findCommand(table, 'q'), nullptr);
  EXPECT_EQ(findCommand(table, 'K'), nullptr);
}

}  // namespace
}  // namespace lp
