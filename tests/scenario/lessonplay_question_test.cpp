// Questions of the script in whole lessons: the boxed, robot and letter by
// letter questions, the multiple choice with its markers, the choice cursor,
// and the colours every "#Q" leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp437.h"
#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// Where TEXT first shows on the screen, as column * 100 + row (0: nowhere).
int placeOf(const Snapshot& s, const std::string& text) {
  for (int r = 1; r <= kScreenRows; ++r) {
    const size_t at = s.row(r).find(text);
    if (at != std::string::npos) return static_cast<int>(at + 1) * 100 + r;
  }
  return 0;
}

bool buzzed(const RunResult& r) {
  return traceHasLine(r, "tone 200 2");
}

TEST(LessonplayQuestions, BoxedQuestionOpensItsWindowAsksAndRestoresTheScreen) {
  Lesson lesson;
  // 2 lines, the longest 19 characters: top (17 - 2) / 2 + 4 = 11, left
  // (77 - 19) / 2 = 29, right 29 + 19 + 3 = 51, bottom 11 + 2 + 6 = 19.
  const RunResult r = lesson.play(
      "#R14\n                              UNDER THE BOX\n#R18\n" + std::string(79, '.') +
          "\n#QQ,B,2\nWhat is the capital\nof France?\nParis is the capital.\nparis,PARIS",
      "snap \"Paris\" Enter snap Enter");
  ASSERT_EQ(r.snapshots.size(), 3u);
  const Snapshot& asking = r.snapshots[0];
  EXPECT_EQ(asking.ch(29, 11), 201);
  EXPECT_EQ(asking.ch(51, 11), 187);
  EXPECT_EQ(asking.ch(29, 19), 200);
  EXPECT_EQ(asking.ch(51, 19), 188);
  EXPECT_EQ(asking.attr(29, 11), 0x3F);
  EXPECT_EQ(asking.text(31, 13, 19), "What is the capital");
  EXPECT_EQ(asking.attr(31, 13), 0x31);
  EXPECT_EQ(asking.text(31, 14, 10), "of France?");
  EXPECT_EQ(asking.text(31, 16, 10), "Answer :  ");
  EXPECT_EQ(asking.attr(31, 16), 0x3F);
  EXPECT_TRUE(asking.cursorOn);
  EXPECT_EQ(asking.cursorCol * 100 + asking.cursorRow, 4016);

  const Snapshot& verdict = r.snapshots[1];
  EXPECT_EQ(verdict.text(40, 16, 5), "Paris");
  // The model answer is cut at the frame, so that the box takes all of it away.
  EXPECT_EQ(verdict.text(30, 18, 23), " Paris is the capital\xBA.");
  EXPECT_EQ(verdict.attr(31, 18), 0x3F);
  EXPECT_FALSE(buzzed(r));

  const Snapshot& after = r.last();
  EXPECT_EQ(placeOf(after, "UNDER THE BOX"), 3114);
  EXPECT_EQ(after.ch(29, 11), ' ');
  EXPECT_EQ(after.text(1, 18, 79), std::string(79, '.'));

  // A longest line of 70 characters: from column (77 - 70) / 2 = 3 to 3 + 70 + 3 = 76.
  Lesson wide;
  const RunResult w =
      wide.play("#QQ,B,1\n" + std::string(70, 'w') + "\nmodel\nx", "snap \"x\" Enter Enter");
  EXPECT_EQ(w.snapshots.front().ch(3, 12), 201);
  EXPECT_EQ(w.snapshots.front().ch(76, 12), 187);
  EXPECT_EQ(w.snapshots.front().text(5, 14, 70), std::string(70, 'w'));
}

TEST(LessonplayQuestions, TypedAnswersAreJudgedByTheirAnswerList) {
  const struct {
    const char* answerList;
    const char* typed;
    bool right;
  } cases[] = {
      {"dir,DIR /W", "Dir /w", true},
      {",,copy", "copy a:*.*", true},
      {"xcopy", "copy", false},
      {"a,b,c,d,e,", "e", true},  // a trailing comma adds no sixth entry
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(std::string("#QQ,B,1\nWhich command?\nmodel\n") + c.answerList,
                                    std::string("\"") + c.typed + "\" Enter Enter");
    EXPECT_EQ(buzzed(r), !c.right) << c.answerList << " " << c.typed;
    EXPECT_FALSE(r.traceHas("message")) << c.answerList;
  }
}

TEST(LessonplayQuestions, BoxedQuestionTakesAtMostTwelveLinesAndRefusesWhatItCannotHold) {
  {
    // «#QQ,B,15»: twelve question lines; the thirteenth is the model answer,
    // shown on the verdict row 6 + 12 + 5.
    std::string script = "#QQ,B,15\n";
    for (int i = 1; i <= 15; ++i) script += "line " + std::to_string(i) + "\n";
    Lesson lesson;
    const RunResult r = lesson.play(script, "\"x\" Enter snap Enter");
    EXPECT_EQ(placeOf(r.snapshots[0], "line 13"), 3723);
    EXPECT_EQ(placeOf(r.snapshots[0], "line 12"), 3719);
  }
  const struct {
    const char* script;
    const char* message;
  } refusals[] = {
      {"#QQ,B,-1\nq\nm\na", "#QQ,B cannot ask a negative number of question lines."},
      {"#QQ,B,1\nq\nm\na,b,c,d,e,f", "The answer list of #QQ,B holds more than 5 answers."},
      {"#QQ,R,1\nq\nm\na,b,c,d,e,f", "The answer list of #QQ,R holds more than 5 answers."},
      {"#QQ,B,x\nq", "Problem with the number in this Command."},
      {"#QM,A,q,0", "#QM,A offers 1 to 6 choices, not 0."},
      {"#QM,A,q,7\n1\n2\n3\n4\n5\n6\n7", "#QM,A offers 1 to 6 choices, not 7."},
  };
  for (const auto& c : refusals) {
    Lesson lesson;
    const RunResult r = lesson.play(c.script, "Enter");
    EXPECT_TRUE(traceHasLine(r, std::string("message ") + c.message)) << c.script;
    EXPECT_FALSE(r.traceHas("end-of-input")) << c.script;  // the chapter ended
  }
}

TEST(LessonplayQuestions, RobotQuestionDrawsTheRobotAndLeavesTheModelAnswer) {
  Lesson lesson;
  const RunResult r = lesson.play("#QQ,R,2\nName the\nfirst letter\nIt is A.\na", "\"b\" Enter");
  const Snapshot& s = r.last();
  // The small robot, every row from row 11 at column 16.
  const char* const robot[] = {"  ╓┴─╤─┴╖  ", "  ║ °_° ║  ", "  ╙─┬─┬─╜  ", "╓═┬═┴─┴═┬═╖",
                               "│:│└─∙─┘│:│", "╟─│∙ ∙ ∙│─╢", "│:│. . .│:│", "╞┬╪══╦══╪┬╡",
                               "╘┘│  ║  │└╛", "  │  ║  │",   "  ├──╫──┤",   "  ╘══╩══╛"};
  for (int k = 0; k < 12; ++k) {
    const std::string row = utf8ToCp437(robot[k]);
    EXPECT_EQ(s.text(16, 11 + k, static_cast<int>(row.size())), row) << "row " << 11 + k;
  }
  EXPECT_EQ(s.attr(18, 11), 0x0E);
  EXPECT_EQ(s.ch(31, 12), 218);
  EXPECT_EQ(s.ch(75, 21), 217);
  EXPECT_EQ(s.text(32, 13, 10), "Question :");
  EXPECT_EQ(s.text(33, 14, 40), "                Name the                ");
  EXPECT_EQ(s.attr(49, 14), 0x0E);
  EXPECT_EQ(s.text(33, 18, 4), "A> b");
  EXPECT_EQ(s.ch(32, 17), 196);
  EXPECT_EQ(s.ch(74, 19), 196);
  EXPECT_EQ(s.text(36, 20, 10), "It is A.  ");
  EXPECT_EQ(s.attr(36, 20), 0x0F);
  EXPECT_EQ(s.attr(1, 4), 0x0B);
  EXPECT_TRUE(buzzed(r));
}

TEST(LessonplayQuestions, WordTypedLetterByLetterCountsItsTries) {
  const struct {
    const char* command;
    const char* keys;
    const char* shown;
  } cases[] = {
      {"#QQ,F,10,5,0,Paris", "\"xyPAR\" snap", "Par__"},  // wrong keys are never counted out
      {"#QQ,F,10,5,0,Paris", "\"parIS\"", "Paris"},       // the word's own case is written
      {"#QQ,F,10,5,2,Paris", "\"xy\" snap", "P____"},     // two wrong keys: the letter anyway
      {"#QQ,F,10,5,2,Paris", "\"xaaryys\"", "Paris"},
      {"#QQ,F,10,5,2,Paris", "Down snap", "P____"},  // an extended key is two reads
      {"#QQ,F,10,5,3,Paris", "mouse:up mouse:down \"xy\" snap", "_____"},  // the mouse is no key
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(std::string("#R3\nBEFORE\n") + c.command, c.keys);
    const Snapshot& s = r.snapshots.front();
    EXPECT_EQ(s.text(10, 5, 5), c.shown) << c.command << " " << c.keys;
  }
  // Afterwards the cursor is back at the text cursor and hidden.
  Lesson lesson;
  const RunResult r = lesson.play("#R3\nBEFORE\n#QQ,F,10,5,0,ab\nNEXT", "\"ab\"");
  EXPECT_EQ(placeOf(r.last(), "NEXT"), 104);
  EXPECT_FALSE(r.last().cursorOn);
}

// A question block as the authoring tool writes it.
constexpr const char* kChoiceBlock =
    "@Qq1\nWhich one?\n#QM,A,q1,3\none\ntwo\nthree\n@1\nSAID ONE\n#QM,L\n@2\nSAID TWO\n#QM,C\n"
    "@3\nSAID THREE\n#QM,C\n@Cq1\nAFTER";

TEST(LessonplayQuestions, ChoiceQuestionLeadsToItsMarkers) {
  const struct {
    const char* keys;
    bool one, two, three;
  } cases[] = {
      {"\"d\" \"b\"", false, true, false},  // d is past the three choices
      {"\"B\"", false, true, false},
      {"\"a\" \"c\"", true, false, true},  // "#QM,L" asks again from "@Qq1"
      {"Down Down Enter", false, false, true},
      {"Up Enter", false, false, true},  // the first wraps to the last
      {"Space Space Space Enter \"c\"", true, false, true},
      {"mouse:down mouse:right mouse:up rclick:1,1 Enter", false, true, false},
      {"mouse:left click:40,12", false, false, true},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(kChoiceBlock, c.keys);
    const Snapshot& s = r.last();
    EXPECT_EQ(placeOf(s, "SAID ONE") != 0, c.one) << c.keys;
    EXPECT_EQ(placeOf(s, "SAID TWO") != 0, c.two) << c.keys;
    EXPECT_EQ(placeOf(s, "SAID THREE") != 0, c.three) << c.keys;
    EXPECT_NE(placeOf(s, "AFTER"), 0) << c.keys;
    EXPECT_FALSE(r.traceHas("message")) << c.keys;
  }
}

TEST(LessonplayQuestions, ChoicesSitAboveTheHelpRowWithTheCursorOnTheirLabels) {
  Lesson lesson;
  const RunResult r = lesson.play(kChoiceBlock, "Down snap");
  const Snapshot& s = r.snapshots.front();
  EXPECT_EQ(s.text(3, 21, 7), " A. one");
  EXPECT_EQ(s.text(3, 23, 9), " C. three");
  EXPECT_EQ(s.attr(3, 21), 0x70);
  EXPECT_EQ(s.attr(3, 22), 0x4F);
  EXPECT_EQ(s.attr(7, 22), kNormalAttr);
  EXPECT_EQ(s.row(25).substr(2, 12), "SPACEBAR or ");
  EXPECT_EQ(s.attr(1, 25), 0x4E);
}

TEST(LessonplayQuestions, MarkerSearchesFindTheLastLineAndReportWhatIsMissing) {
  const struct {
    const char* script;
    const char* keys;
    const char* message;  // empty: none
  } cases[] = {
      {"#QM,A,q,2\na\nb\n@2", "\"b\"", ""},  // a marker on the last line
      {"#QM,A,q,2\na\nb\n@1\nONE", "\"b\"", "@2 was not found."},
      {"@Q\nFIRST\n#QM,L", "", ""},  // no "#QM,A" yet: the marker is "@Q"
      {"#QM,C\nX", "", "@C was not found."},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config();
    lesson.chapter("START.chp", c.script);
    const RunResult r = lesson.run(c.keys);
    if (std::string(c.message).empty()) {
      EXPECT_FALSE(r.traceHas("message")) << c.script;
    } else {
      EXPECT_TRUE(traceHasLine(r, std::string("message ") + c.message)) << c.script;
    }
  }
}

TEST(LessonplayQuestions, EveryQuestionLeavesTheColoursAsTheyWere) {
  const struct {
    const char* question;
    const char* keys;
  } cases[] = {
      {"#QQ,B,1\nq\nm\na", "\"a\" Enter Enter"},
      {"#QQ,R,1\nq\nm\na", "\"a\" Enter"},
      {"#QQ,F,1,20,0,ab", "\"ab\""},
      {"#QQ,C\na\n&1\n&2\n&3", "\"a\" Enter"},
      {"#QQ,K\nY\n&1\n&2\n&3", "\"Y\""},
      {"#QM,A,q,2\none\ntwo\n@2\n#QM,C\n@Cq", "\"b\""},
      {"#QM,A,q,1\nonly\n@1", "Enter"},
      {"#QZ", ""},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(std::string("#R2\n") + c.question + "\n#R1\nAFTER", c.keys);
    const int at = placeOf(r.last(), "AFTER");
    ASSERT_NE(at, 0) << c.question;
    EXPECT_EQ(r.last().attr(at / 100, at % 100), kNormalAttr) << c.question;
  }
}

}  // namespace
}  // namespace lp::test
