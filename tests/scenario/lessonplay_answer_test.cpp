// Answers in whole lessons: typed and key answers with their branch blocks
// and jump lines, button lists and jump menus, and their messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// The text rows of a screen, blanks trimmed, empty rows left out, joined by "/".
std::string shownText(const Snapshot& s) {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string row = s.row(r);
    row.erase(row.find_last_not_of(' ') + 1);
    if (row.empty()) continue;
    if (!out.empty()) out += '/';
    out += row;
  }
  return out;
}

constexpr const char* kBranches = "SKIPPED\n&1\nRIGHT\n&2\nWRONG\n&3\nAFTER";

TEST(LessonplayAnswers, TypedAnswerRunsTheBranchOfItsVerdict) {
  const struct {
    const char* command;
    const char* keys;
    const char* shown;
    int formatByte;
  } cases[] = {
      {"#QQ,C", "\"The capital is Paris\" Enter", "The capital is Paris/RIGHT/AFTER", 5},
      {"#QQ,C", "\"Rome\" Enter", "Rome/WRONG/AFTER", 5},
      // An empty answer is asked for again.
      {"#QQ,C", "Enter Enter \"paris\" Enter", "paris/RIGHT/AFTER", 5},
      {"#QQ,C,E", "\"The capital is Paris\" Enter", "The capital is Paris/WRONG/AFTER", 5},
      {"#QQ,C,E", "\"Paris\" Enter", "Paris/RIGHT/AFTER", 5},
      // The exact match needs the advanced command set.
      {"#QQ,C,E", "\"The capital is Paris\" Enter", "The capital is Paris/RIGHT/AFTER", 14},
      // Accented letters, typed as UTF-8 or with the accent keys; the mouse
      // types nothing.
      {"#QQ,C", "\"Caf\u00e9 Paris\" Enter", "Caf\x82 Paris/RIGHT/AFTER", 5},
      {"#QQ,C", "\"Caf\" F2 \"e\" mouse:left \" Parix\" Backspace \"s\" Enter",
       "Caf\x82 Paris/RIGHT/AFTER", 5},
      {"#QQ,C", "\"Pari\" click:1,1 rclick:1,1 \"s\" Enter", "Paris/RIGHT/AFTER", 5},
      // The answer is plain line input: the cursor keys move nothing, and Esc
      // takes back the whole line.
      {"#QQ,C", "\"Paris\" Home Left Ins \" too\" Enter", "Paris too/RIGHT/AFTER", 5},
      {"#QQ,C", "\"Rome\" Esc \"Paris\" Enter", "Paris/RIGHT/AFTER", 5},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const std::string script = std::string(c.command) + "\nParis,paris\n" + kBranches;
    const RunResult r = lesson.play(script, c.keys, static_cast<uint8_t>(c.formatByte));
    EXPECT_EQ(shownText(r.last()), c.shown) << c.command << " " << c.keys;
  }
}

TEST(LessonplayAnswers, KeyAnswerRunsTheBranchOfItsVerdictTwoRowsLower) {
  const struct {
    const char* keys;
    bool right;
  } cases[] = {
      {R"("Y")", true},
      {R"("J")", true},
      {R"("y")", false},
      {R"(mouse:up mouse:left "J")", true},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(std::string("#QQ,K\nY,J\n") + kBranches, c.keys);
    const Snapshot& s = r.last();
    EXPECT_EQ(shownText(s), c.right ? "RIGHT/AFTER" : "WRONG/AFTER") << c.keys;
    EXPECT_EQ(s.text(1, 3, 5), c.right ? "RIGHT" : "WRONG") << c.keys;
  }
}

TEST(LessonplayAnswers, BranchBlocksRunTheirCommandsAndEndWhereTheyMust) {
  const struct {
    const char* script;
    const char* keys;
    const char* shown;
  } cases[] = {
      // Commands inside a block run: here a row change.
      {"#QQ,K\nY\n&1\n#R10\nRIGHT\n&2\nWRONG\n&3\nAFTER", R"("Y")", "RIGHT/AFTER"},
      // "#X" in a block ends the chapter there.
      {"#QQ,K\nY\n&1\n#X\nRIGHT\n&2\n&3\nAFTER\n#D0", R"("Y")", ""},
      // A file that ends inside the blocks ends the chapter.
      {"#QQ,K\nY\n&1\nRIGHT", R"("N")", ""},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config();
    lesson.chapter("START.chp", std::string(c.script));
    const RunResult r = lesson.run(c.keys);
    EXPECT_EQ(r.exitCode, 0) << c.script;
    EXPECT_FALSE(r.traceHas("end-of-input")) << c.script;
  }
  // A block that jumps goes on from its label.
  Lesson lesson;
  const RunResult r = lesson.play(
      "#QQ,K\nY\n&1\n#JJ,far\nNEAR\n&2\n&3\nAFTER\n@Jfar\nFAR\n&2\nNOT\n&3\nEND", R"("Y")");
  EXPECT_EQ(shownText(r.last()), "FAR/END");
}

// "#JC" and "#JK" with a right and a wrong action line; the learner's answer
// stays on row 1 and the places jumped to write on row 5.
constexpr const char* kJumpTargets =
    "@Jright\n#R5\nR\n#D0\n#X\n@Jwrong\n#R5\nW\n#D0\n#X\n@Jback\n#R6\nB\n#D0";

TEST(LessonplayAnswers, AnswerJumpsTakeTheActionLineOfTheVerdict) {
  const struct {
    const char* script;
    const char* keys;
    const char* shown;
  } cases[] = {
      {"#JC\nparis\n#JJ,right\n#JJ,wrong", "\"Paris, of course\" Enter", "Paris, of course/R"},
      {"#JC\nparis\n#JJ,right\n#JJ,wrong", "\"Rome\" Enter", "Rome/W"},
      {"#JC,E\nparis\n#JJ,right\n#JJ,wrong", "\"Paris\" Enter", "Paris/W"},
      {"#JC,E\nparis\n#JJ,right\n#JJ,wrong", "\"paris\" Enter", "paris/R"},
      // A right-action line that is no jump does nothing; the next line is then
      // read as an ordinary line.
      {"#JC\nparis\nPLAIN\n#JJ,wrong", "\"paris\" Enter", "paris/W"},
      {"#JC\nparis\n#JL,right,back\n#JJ,wrong\n#X\n@Jx\n#JR", "\"paris\" Enter", "paris/R"},
      {"#JK\nY,y\n#JJ,right\n#JJ,wrong", R"("y")", "R"},
      {"#JK\nY,y\n#JJ,right\n#JJ,wrong", R"("n")", "W"},
      {"#JK\nY\n#JJ,right\n#JL,wrong,back", R"(mouse:down "n")", "W"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(std::string(c.script) + "\n" + kJumpTargets, c.keys);
    EXPECT_EQ(shownText(r.last()), c.shown) << c.script << " " << c.keys;
    EXPECT_FALSE(r.traceHas("message")) << c.script;
  }
}

TEST(LessonplayAnswers, PushingActionLineComesBackWithJumpBack) {
  Lesson lesson;
  const RunResult r = lesson.play(
      "#JK\nY\n#JL,go,back\n#JJ,wrong\n@Jback\n#R6\nB\n#D0\n#X\n@Jgo\n#R5\nR\n#JR", R"("Y")");
  EXPECT_EQ(shownText(r.last()), "R/B");
}

// Three buttons on rows 5, 6 and 7, columns 1 to 10, keyed A, B and C.
constexpr const char* kButtonList =
    "#JB,3\nA,1,5,10,5\nb,1,6,10,6\nC,1,7,10,7\n#JJ,a\n#JJ,b\n#JL,c,back\n"
    "@Ja\n#R10\nGOT A\n#D0\n#X\n@Jb\n#R10\nGOT B\n#D0\n#X\n@Jc\n#R10\nGOT C\n#D0";

TEST(LessonplayAnswers, ButtonListChoosesByKeyEnterOrClick) {
  const struct {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"Enter", "GOT A"},
      {R"("B")", "GOT B"},  // the key of a button line is its first character in capitals
      {R"("c")", "GOT C"},
      {R"("x" Esc rclick:3,6 "b")", "GOT B"},  // other keys and the right button are ignored
      {"click:3,6", "GOT B"},
      {"click:10,7", "GOT C"},
      {"click:50,20 click:11,5 click:1,5", "GOT A"},  // clicks outside every area are ignored
      {"press:5,6 release", "GOT B"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(kButtonList, c.keys);
    EXPECT_EQ(shownText(r.last()), c.shown) << c.keys;
  }
}

TEST(LessonplayAnswers, ButtonListWithOverlappingAreasOrKeysTakesTheLast) {
  const char* script =
      "#JB,2\nA,1,1,20,10\nA,5,5,8,8\n#JJ,one\n#JJ,two\n@Jone\n#R12\nONE\n#D0\n#X\n"
      "@Jtwo\n#R12\nTWO\n#D0";
  for (const char* keys : {"click:6,6", R"("a")"}) {
    Lesson lesson;
    EXPECT_EQ(shownText(lesson.play(script, keys).last()), "TWO") << keys;
  }
  Lesson lesson;
  EXPECT_EQ(shownText(lesson.play(script, "click:2,2").last()), "ONE");
}

TEST(LessonplayAnswers, JumpMenuChoosesWithEnterOrTheLeftButtonOnly) {
  const char* script =
      "#JM,10,5,3\nOne\nTwo\nThree\n#JJ,a\n#JJ,b\n#JJ,c\n"
      "@Ja\n#R20\nGOT A\n#D0\n#X\n@Jb\n#R20\nGOT B\n#D0\n#X\n@Jc\n#R20\nGOT C\n#D0";
  const struct {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"Enter", "GOT A"},
      {"Down Enter", "GOT B"},
      {"Esc rclick:1,1 Enter", "GOT A"},  // neither leaves the menu
      {"Down Down Esc Enter", "GOT C"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(script, c.keys);
    EXPECT_EQ(shownText(r.last()), c.shown) << c.keys;
  }
  // While it waits the menu's items stand inside a box whose corner is the given place.
  Lesson lesson;
  const RunResult shown = lesson.play(script, "snap Enter");
  ASSERT_FALSE(shown.snapshots.empty());
  const Snapshot& s = shown.snapshots.front();
  bool found = false;
  for (int row = 6; row <= 8 && !found; ++row) {
    found = s.row(row).find("One") != std::string::npos && s.row(row).find("One") >= 10;
  }
  EXPECT_TRUE(found) << shownText(s);
}

TEST(LessonplayAnswers, ListMistakesShowTheirMessageAndEndTheChapter) {
  const struct {
    const char* script;  // the whole chapter file
    const char* keys;
    const char* message;
  } cases[] = {
      {"#JB,37\n#D0", "Enter", "Error - Too many Buttons in List."},
      {"#JB,3\nA,1,1,2,2\nB", "Enter", "Error - Problem with Button List."},
      {"#JB,2\nA,1,x,2,2\nB,1,1,2,2\n#JJ,a\n#JJ,b\n#D0", "Enter",
       "Problem with the number in this Command."},
      {"#JB,2\nA\nB\n#JJ,a", R"("b" Enter)", "Error - Problem with Jump Button List."},
      {"#JB,1\nA\n#JJa\n#D0", "Enter Enter", "Problem - Jump marker#JJa is incorrect."},
      {"#JB,1\nA\n#JJ,gone\n#D0", "Enter Enter", "The marker @Jgone is missing."},
      {"#JM,1,1,51\n#D0", "Enter", "Error - Too many Items in Jump Menu."},
      {"#JM,1,1,3\nOne\nTwo", "Enter", "Error - Problem with Jump Menu."},
      {"#JM,1,1,2\nOne\nTwo\n#JJ,a", "Down Enter Enter", "Error - Problem with Jump Menu."},
      {"#JM,1,1\n#D0", "Enter", "Problem with the number in this Command."},
      {"#JC\nparis\n#JJright\n#D0", "\"paris\" Enter Enter",
       "Problem - Jump marker#JJright is incorrect."},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config();
    lesson.chapter("START.chp", c.script);
    const RunResult r = lesson.run(c.keys);
    EXPECT_TRUE(traceHasLine(r, std::string("message ") + c.message)) << c.script;
    EXPECT_FALSE(r.traceHas("end-of-input")) << c.script;
    EXPECT_EQ(r.exitCode, 0) << c.script;
  }
}

}  // namespace
}  // namespace lp::test
