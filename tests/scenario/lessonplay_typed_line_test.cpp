// Typed answers in whole lessons read as a plain line: only what is typed is
// written, so the frames around them and the page beside them stay, while
// typing and after the question is gone.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// Rows 1 to 24, each 79 letters of its own ('a' on row 1): a page that shows
// every cell a typed answer wrongly takes.
std::string pageLines() {
  std::string s;
  for (int r = 1; r <= 24; ++r) s += std::string(79, static_cast<char>('a' + r - 1)) + "\n";
  return s;
}

// The page as the lesson shows it with nothing asked.
Snapshot shownPage() {
  Lesson lesson;
  return lesson.play(pageLines()).last();
}

// The columns from COL1 to COL2 of ROW where GOT differs from WANT, by
// character or by colour ("" when none does).
std::string changedCells(const Snapshot& got, const Snapshot& want, int row, int col1,
                         int col2 = kScreenCols) {
  std::string out;
  for (int c = col1; c <= col2; ++c) {
    if (got.ch(c, row) != want.ch(c, row) || got.attr(c, row) != want.attr(c, row)) {
      out += " " + std::to_string(c);
    }
  }
  return out;
}

// Every cell of the screen where GOT differs from WANT, as "col,row".
std::string changedScreen(const Snapshot& got, const Snapshot& want) {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    const std::string cols = changedCells(got, want, r, 1);
    if (!cols.empty()) out += " row " + std::to_string(r) + ":" + cols;
  }
  return out;
}

TEST(LessonplayTypedLine, BoxedQuestionKeepsItsFrameAndGivesThePageBack) {
  const Snapshot page = shownPage();
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += "question line " + std::to_string(i) + "\n";
  const struct {
    std::string question;
    int lines, answerCol, right, answerRow;
  } cases[] = {
      // The longest line 19: left (77 - 19) / 2 = 29, right 29 + 19 + 3 = 51,
      // top (17 - 2) / 2 + 4 = 11, the answer on row 11 + 2 + 3 = 16.
      {"What is the capital\nof France?\n", 2, 40, 51, 16},
      // The longest line 16: left 30, right 49, top 6, the answer on row 21.
      {twelve, 12, 41, 49, 21},
  };
  for (const auto& c : cases) {
    const struct {
      const char* keys;
      const char* shown;
    } typings[] = {
        {"snap \"Paris\" snap Enter wait:10500", "Paris"},
        {"snap \"Rome\" Backspace Backspace snap Enter Enter", "Ro   "},
    };
    for (const auto& [keys, shown] : typings) {
      Lesson lesson;
      const RunResult r = lesson.play(pageLines() + "#QQ,B," + std::to_string(c.lines) + "\n" +
                                          c.question + "Paris is the capital.\nparis",
                                      keys);
      ASSERT_EQ(r.snapshots.size(), 3u) << keys;
      for (int k = 0; k < 2; ++k) {
        const Snapshot& asking = r.snapshots[static_cast<size_t>(k)];
        EXPECT_EQ(asking.ch(c.right, c.answerRow), 186) << c.lines << " " << keys << " " << k;
        EXPECT_EQ(asking.attr(c.right, c.answerRow), 0x3F) << c.lines << " " << keys;
        EXPECT_EQ(changedCells(asking, page, c.answerRow, c.right + 1), "")
            << c.lines << " " << keys << " " << k;
      }
      EXPECT_EQ(r.snapshots[1].text(c.answerCol, c.answerRow, 5), shown) << c.lines << " " << keys;
      EXPECT_EQ(changedScreen(r.last(), page), "") << c.lines << " " << keys;
    }
  }
}

TEST(LessonplayTypedLine, BoxedQuestionGivesBackWhatALongAnswerRanOver) {
  // 60 letters from column 40 run past the frame at column 51 and on over
  // the page to row 17; the page comes back whole when the box closes.
  const Snapshot page = shownPage();
  Lesson lesson;
  const RunResult r =
      lesson.play(pageLines() + "#QQ,B,2\nWhat is the capital\nof France?\nParis.\nparis",
                  "\"" + std::string(60, 'p') + "\" snap Enter Enter");
  ASSERT_EQ(r.snapshots.size(), 2u);
  EXPECT_EQ(r.snapshots[0].text(40, 16, 41), std::string(41, 'p'));
  EXPECT_EQ(r.snapshots[0].text(1, 17, 19), std::string(19, 'p'));
  EXPECT_EQ(changedScreen(r.last(), page), "");
}

TEST(LessonplayTypedLine, RobotAnswerLeavesTheFrameAndTheRowBesideIt) {
  Lesson lesson;
  const RunResult r =
      lesson.play("#QQ,R,1\nName the first letter\nIt is A.\na", "snap \"b\" snap Enter");
  ASSERT_EQ(r.snapshots.size(), 3u);
  for (const Snapshot* s : {&r.snapshots[0], &r.snapshots[1], &r.last()}) {
    EXPECT_EQ(s->ch(75, 18), 179);
    EXPECT_EQ(s->attr(75, 18), 0x0F);
    for (int c = 76; c <= kScreenCols; ++c) {
      EXPECT_EQ(s->ch(c, 18), ' ') << c;
      EXPECT_EQ(s->attr(c, 18), 0x0B) << c;  // as the question cleared it
    }
    // Only the prompt and what is typed: the row inside the frame stays clear.
    EXPECT_EQ(s->attr(40, 18), 0x0B);
  }
  EXPECT_EQ(r.snapshots[1].text(33, 18, 5), "A> b ");
  EXPECT_EQ(r.snapshots[1].attr(36, 18), 0x0F);
}

TEST(LessonplayTypedLine, AnswerAtTheTextCursorWritesOnlyWhatIsTyped) {
  const Snapshot page = shownPage();
  const struct {
    const char* command;
    const char* after;  // the lines after the command
  } cases[] = {
      {"#QQ,C", "\nparis\nSKIPPED\n&1\n&2\n&3"},
      {"#QQ,C,E", "\nparis\n&1\n&2\n&3"},
      {"#JC", "\nparis\n#JJ,right\n#JJ,wrong\n@Jright\n@Jwrong"},
      {"#JC,E", "\nparis\n#JJ,right\n#JJ,wrong\n@Jright\n@Jwrong"},
      {"#Y1", ""},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(pageLines() + "#C10,R5\n" + c.command + c.after,
                                    "\"Pari\" snap \"x\" Backspace \"s\" snap Enter");
    ASSERT_EQ(r.snapshots.size(), 3u) << c.command;
    for (const Snapshot& s : r.snapshots) {
      EXPECT_EQ(s.text(10, 5, 4), "Pari") << c.command;
      EXPECT_EQ(changedCells(s, page, 5, 1, 9), "") << c.command;
      EXPECT_EQ(changedCells(s, page, 5, 15), "") << c.command;
      EXPECT_EQ(s.attr(10, 5), page.attr(10, 5)) << c.command;  // the text colours
    }
    EXPECT_EQ(r.snapshots[0].ch(14, 5), page.ch(14, 5)) << c.command;
    EXPECT_EQ(r.snapshots[1].ch(14, 5), 's') << c.command;
    for (int row = 1; row <= kScreenRows; ++row) {
      if (row == 5) continue;
      EXPECT_EQ(changedCells(r.snapshots[1], page, row, 1), "") << c.command << " row " << row;
    }
  }
}

}  // namespace
}  // namespace lp::test
