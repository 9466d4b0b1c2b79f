// Hypertext pages reached from a page's buttons in a whole lesson: the box in
// the file's colours, a command page that runs instead of showing, and a word
// without a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hypertext/hypertext.h"
#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

struct WordsLesson : Lesson {
  explicit WordsLesson(const std::vector<PageSource>& pages) {
    Configuration c;
    c.normalFg = 14;
    c.normalBg = 1;
    c.chapterFileName = "START";
    c.hypertextFileName = "WORDS";
    c.formatByte = 5;
    dir.write("TUT.CNF", buildConfiguration(c));
    dir.write("WORDS.hyp", writePageFile(pages, chooseCodeTable(pages), 14, 5));
    chapter("START.chp", "A |Modem| here\n#W\n#C1,R9\nTwo\n#D0");
  }
};

TEST(LessonplayHypertext, ButtonOpensTheBoxOfItsPageInTheFileColours) {
  // Title line and two blank lines: a box two rows high, (24 - 1) / 2 = 11 to 13.
  WordsLesson lesson({{"modem", {"A modem.", " ", " "}, 3, 30}});
  const RunResult r = lesson.run("Space Enter snap Enter \"n\"");
  ASSERT_GE(r.snapshots.size(), 1u);
  const Snapshot& s = r.snapshots[0];
  EXPECT_EQ(s.ch(24, 11), 201);  // (78 - 30) / 2 = 24 to 24 + 33 = 57
  EXPECT_EQ(s.ch(57, 13), 188);
  EXPECT_EQ(s.attr(24, 11), 0x5E);
  EXPECT_EQ(s.text(26, 12, 8), "A modem.");
  EXPECT_EQ(s.ch(24, 14), ' ');
  EXPECT_EQ(r.last().text(1, 9, 3), "Two");
}

TEST(LessonplayHypertext, CommandPageRunsItsLinesAndShowsNoBox) {
  WordsLesson lesson({{"MODEM", {" #Udial", "not a command", " #Uhang"}, 3, 20}});
  const RunResult r = lesson.run("Space Enter snap \"n\"");
  EXPECT_TRUE(traceHasLine(r, "run dial"));
  EXPECT_TRUE(traceHasLine(r, "run hang"));
  ASSERT_GE(r.snapshots.size(), 1u);
  for (int row = 10; row <= 14; ++row)
    EXPECT_EQ(r.snapshots[0].row(row), std::string(80, ' ')) << "row " << row;
  EXPECT_EQ(r.last().text(1, 9, 3), "Two");
}

TEST(LessonplayHypertext, WordWithoutAPageOrAFileThatIsNotOneIsReported) {
  WordsLesson undefined({{"MODEMS", {"Not this one."}, 1, 20}});
  EXPECT_TRUE(
      traceHasLine(undefined.run("Space Enter Enter \"n\""), "message That word is not defined."));

  WordsLesson damaged({});
  damaged.dir.write("WORDS.hyp", std::string("\x03HSP and more"));
  EXPECT_TRUE(traceHasLine(damaged.run("Space Enter Enter \"n\""),
                           "message WORDS.hyp is not a HyperText file."));
}

}  // namespace
}  // namespace lp::test
