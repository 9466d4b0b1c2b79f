// Where the configuration file lies, for DOS-style and Unix-style names.
#include <gtest/gtest.h>

#include "common/file_checks.h"

namespace lp {
namespace {

TEST(ConfigDirPrefix, DosAndUnixNames) {
  const struct {
    std::string_view arg;
    std::string_view prefix;
  } cases[] = {
      {"C:\\LESSON\\INTRO.CNF", "C:\\LESSON\\"},
      {"C:\\INTRO.CNF", "C:\\"},
      {"C:INTRO.CNF", "C:"},
      {"LESSON\\INTRO.CNF", "LESSON\\"},
      {"INTRO.CNF", ""},
      {"", ""},
      {"c:\\les\\sub\\TUT.CNF", "C:\\les\\sub\\"},
      {"\\INTRO.CNF", "\\"},
      // A one-letter directory keeps its "\" so that a file name can follow.
      {"A\\INTRO.CNF", "A\\"},
      {"C:A\\INTRO.CNF", "C:A\\"},
      {"/home/u/les/TUT.CNF", "/home/u/les/"},
      {"les/TUT.CNF", "les/"},
      {"./TUT.CNF", "./"},
      {"/TUT.CNF", "/"},
      // Mixed separators: the last of either ends the directory.
      {"C:\\les/sub/TUT.CNF", "C:\\les/sub\\"},
      {"les\\sub/TUT.CNF", "les\\sub\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(configDirPrefix(c.arg), c.prefix) << c.arg;
}

}  // namespace
}  // namespace lp
