// quizplay's main menu played headless: its bar, Esc, the hot keys, the file
// chooser of each kind and the way back from a mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/quiz/question_file_fixtures.h"
#include "tests/support/scenario.h"

namespace lp::test {
namespace {

constexpr uint8_t kBarAttr = 0x4F;  // white on red

// Files of every kind that start no command and ask for no voice.
void writeQuiet(const TempDir& dir, const std::string& name) {
  const RecordHeaderTexts quiet{.voice = "", .startCommand = ""};
  if (name.ends_with(".qiz")) {
    std::vector<QuizRecord> quiz = quizRecords(3);
    quiz[11].second = "";
    dir.write(name, buildQuizFile(quiz));
  } else if (name.ends_with(".tst")) {
    dir.write(name, buildTestFile(testRecords(3, quiet)));
  } else {
    dir.write(name, buildChoiceFile(choiceRecords(3, quiet)));
  }
}

// The menu item whose text is ITEM is highlighted in S.
bool highlighted(const Snapshot& s, const std::string& item) {
  for (int row = 1; row <= 25; ++row) {
    const size_t col = s.row(row).find(item);
    if (col != std::string::npos) return s.attr(static_cast<int>(col) + 1, row) == kBarAttr;
  }
  ADD_FAILURE() << "no item" << item;
  return false;
}

bool shows(const Snapshot& s, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (s.row(row).find(text) != std::string::npos) return true;
  return false;
}

TEST(QuizplayMainMenu, EscMovesTheBarToQuitAndEnterLeaves) {
  TempDir dir;
  RunResult r = runProgram(Program::Quizplay, dir, {}, "snap Down snap Esc snap Enter");
  ASSERT_EQ(r.snapshots.size(), 3u);
  const Snapshot& first = r.snapshots[0];
  EXPECT_TRUE(shows(first, " QUIZ and TEST MENU "));
  EXPECT_TRUE(highlighted(first, " quiZzes "));
  EXPECT_EQ(first.attr(1, 1) >> 4, 1);  // the blue screen behind the menu
  EXPECT_TRUE(highlighted(r.snapshots[1], " Tests "));
  EXPECT_TRUE(highlighted(r.snapshots[2], " Quit "));
  EXPECT_FALSE(highlighted(r.snapshots[2], " Tests "));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.trace.back(), "exit 0");
}

TEST(QuizplayMainMenu, HotKeysOpenTheChooserOfTheirKind) {
  struct Case {
    const char* key;
    const char* item;
    const char* otherFiles[2];  // of the other two kinds: not listed
  };
  const std::vector<Case> cases = {
      {"\"z\"", " quiZzes ", {"a.tst", "b.mlt"}},
      {"\"T\"", " Tests ", {"a.qiz", "b.mlt"}},
      {"\"m\"", " Mult-Choice ", {"a.qiz", "b.tst"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    TempDir dir;
    for (const char* name : c.otherFiles) writeQuiet(dir, name);
    RunResult r =
        runProgram(Program::Quizplay, dir, {}, std::string(c.key) + " snap Enter snap \"q\"");
    ASSERT_EQ(r.snapshots.size(), 2u);
    EXPECT_TRUE(shows(r.snapshots[0], " No Files were found. "));
    // Back in the menu, the bar stands on the item that was chosen.
    EXPECT_TRUE(highlighted(r.snapshots[1], c.item));
    EXPECT_EQ(r.exitCode, 0);
  }
}

TEST(QuizplayMainMenu, ChosenFileIsPlayedAndTheBarComesBack) {
  struct Case {
    const char* key;
    const char* item;
    const char* ext;
    const char* modeName;
  };
  const std::vector<Case> cases = {
      {"\"z\"", " quiZzes ", ".qiz", "The Quiz"},
      {"\"t\"", " Tests ", ".tst", "The Test"},
      {"\"m\"", " Mult-Choice ", ".mlt", "The Multiple Choice Quiz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    TempDir dir;
    writeQuiet(dir, std::string("alpha") + c.ext);
    writeQuiet(dir, std::string("beta") + c.ext);
    dir.write("notes.txt", "not a question file");
    // Into the chooser, the second file, out of the mode with its Quit.
    RunResult r = runProgram(Program::Quizplay, dir, {},
                             std::string(c.key) + " snap Down Enter snap \"q\" snap Esc Enter");
    ASSERT_EQ(r.snapshots.size(), 3u);
    const Snapshot& chooser = r.snapshots[0];
    EXPECT_TRUE(shows(chooser, "alpha "));
    EXPECT_TRUE(shows(chooser, "beta "));
    EXPECT_FALSE(shows(chooser, c.ext));
    EXPECT_FALSE(shows(chooser, "notes"));
    EXPECT_TRUE(shows(r.snapshots[1], c.modeName));
    EXPECT_TRUE(highlighted(r.snapshots[2], c.item));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.trace.back(), "exit 0");
  }
}

}  // namespace
}  // namespace lp::test
