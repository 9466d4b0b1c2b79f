// The small commands of a chapter: cursor, row, title, lines, noises, the
// hardware cursor, delays, erasing, and how the dispatcher treats lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// Where the text "X" ended up.
struct Place {
  int col = 0;
  int row = 0;
};

// Keys for a "#D0" in the middle of a chapter: its keyboard flush finds
// nothing waiting, then the screen is taken and a key ends the wait.
constexpr const char* kSnapThenKey = "wait:1 snap Enter";

Place findX(const Snapshot& s) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (s.ch(col, row) == 'X') return {col, row};
    }
  }
  return {};
}

TEST(LessonplayCommands, CursorAndRowCommandsPlaceTheNextText) {
  const struct {
    const char* script;
    int col;
    int row;
  } cases[] = {
      {"#C10,R5\nX", 10, 5}, {"#C10\nX", 10, 1},   {"#C10R5\nX", 1, 5},
      {"#C3\n#R7\nX", 3, 7}, {"\n\n#C4\nX", 4, 3}, {"#C2,R2\n\nX", 2, 3},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const Place x = findX(lesson.play(c.script).last());
    EXPECT_EQ(x.col, c.col) << c.script;
    EXPECT_EQ(x.row, c.row) << c.script;
  }
}

TEST(LessonplayCommands, BadNumbersEndTheChapterWithTheMessage) {
  for (const char* script : {"#Cx", "#C5,Rx", "#Rx", "#Tx,1,Title", "#LC,1,x,3,t", "#Y", "#EF,x,1",
                             "#EW,1", "#ES,1,1,5", "#EL,3,x,1"}) {
    Lesson lesson;
    const RunResult r = lesson.play(std::string(script) + "\n#NB", "Enter");
    EXPECT_TRUE(traceHasLine(r, "message Problem with the number in this Command.")) << script;
    EXPECT_FALSE(traceHasLine(r, "bell")) << script;
    EXPECT_EQ(r.exitCode, 0) << script;
  }
}

TEST(LessonplayCommands, TitleIsCentredInItsBoxAndRemembered) {
  Lesson lesson;
  const RunResult r =
      lesson.play("#TChapter one\n#C20,R10\n#T\nX\n#D0\n#T14,2,Hi, there", kSnapThenKey);
  ASSERT_EQ(r.snapshots.size(), 2u);
  const Snapshot& first = r.snapshots[0];
  EXPECT_EQ(first.ch(1, 1), 201);  // double-line corner
  EXPECT_EQ(first.attr(1, 1), 0x0F);
  EXPECT_EQ(first.text(35, 2, 11), "Chapter one");  // 2 + (78 - 11) / 2
  EXPECT_EQ(first.attr(35, 2), 0x4F);
  // The title is padded to the 78 columns inside the frame, in the title colours.
  EXPECT_EQ(first.attr(2, 2), 0x4F);
  EXPECT_EQ(first.attr(79, 2), 0x4F);
  EXPECT_EQ(first.attr(80, 2), 0x0F);
  EXPECT_EQ(findX(first).col, 1);  // the cursor goes below the box
  EXPECT_EQ(findX(first).row, 4);
  EXPECT_EQ(first.attr(1, 4), kNormalAttr);  // the text colours come back

  const Snapshot& second = r.snapshots[1];
  EXPECT_EQ(second.text(36, 2, 9), "Hi, there");
  EXPECT_EQ(second.attr(36, 2), 0x2E);
}

TEST(LessonplayCommands, LongTitleIsCutOnBothSides) {
  Lesson lesson;
  std::string title;
  for (int i = 0; i < 84; ++i) title += static_cast<char>('A' + i % 26);
  const RunResult r = lesson.play("#T" + title);
  const Snapshot& s = r.last();
  EXPECT_EQ(s.text(2, 2, 78), title.substr(3, 78));
}

TEST(LessonplayCommands, LineCommandWritesTextAndCentresBetweenColumns) {
  Lesson lesson;
  const RunResult r = lesson.play("#C6\n#LPlain ~Rline\n#LC,1,80,12,Centred\n#LC,11,20,14,ab\nX");
  const Snapshot& s = r.last();
  EXPECT_EQ(s.text(6, 1, 10), "Plain line");
  EXPECT_EQ(s.attr(12, 1), 0x14);
  EXPECT_EQ(s.text(37, 12, 7), "Centred");  // 36 blanks in front
  EXPECT_EQ(s.text(15, 14, 2), "ab");
  EXPECT_EQ(findX(s).col, 11);  // the left column stays the margin
  EXPECT_EQ(findX(s).row, 15);
}

TEST(LessonplayCommands, NoisesSoundTheirTones) {
  const struct {
    const char* command;
    std::vector<std::string> trace;
  } cases[] = {
      {"#NB", {"bell"}},
      {"#NC", {"tone 800 150", "tone 600 100"}},
      {"#NK", {"tone 800 2"}},
      {"#ND", {"tone 200 2", "pause 20", "tone 200 2", "pause 20"}},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(c.command);
    std::vector<std::string> sounds;
    for (const auto& line : r.trace) {
      if (line == "bell" || line.starts_with("tone") || line.starts_with("pause")) {
        sounds.push_back(line);
      }
    }
    ASSERT_GE(sounds.size(), c.trace.size()) << c.command;
    sounds.resize(c.trace.size());
    EXPECT_EQ(sounds, c.trace) << c.command;
  }
  Lesson lesson;
  const RunResult warble = lesson.play("#NE");
  bool warbled = false;
  for (const auto& line : warble.trace) {
    int freqHz = 0;
    int ms = 0;
    if (std::sscanf(line.c_str(), "tone %d %d", &freqHz, &ms) == 2) {
      EXPECT_GE(freqHz, 300);
      EXPECT_LE(freqHz, 499);
      EXPECT_EQ(ms, 80);
      warbled = true;
    }
  }
  EXPECT_TRUE(warbled);
}

TEST(LessonplayCommands, HardwareCursorIsShownAndHidden) {
  for (const bool on : {true, false}) {
    Lesson lesson;
    const RunResult r = lesson.play(on ? "#ON" : "#OF");
    const Snapshot& s = r.last();
    EXPECT_EQ(s.cursorOn, on);
  }
}

TEST(LessonplayCommands, DelayEndsByTimeOrByAKeyThatIsThenDropped) {
  const struct {
    const char* script;
    const char* keys;
    int exitCode;
  } cases[] = {
      // The key at 2 s ends the wait of 2.5 s and is dropped: the next wait runs out of input.
      {"#D2.5\n#NB\n#D0\n#NC", "wait:2000 Enter", 3},
      // After 3 s the first wait has timed out, so the key ends the second.
      {"#D2.5\n#NB\n#D0\n#NC", "wait:3000 Enter", 0},
      {"#D.5\n#NB\n#D0\n#NC", "wait:600 Enter", 0},
      {"#D0\n#NB\n#D0\n#NC", "wait:60000 Enter", 3},  // no time limit
      {"#Dabc\n#NB\n#D0\n#NC", "wait:60000 Enter", 3},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config();
    lesson.chapter("START.chp", c.script);
    const RunResult r = lesson.run(c.keys);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.script << " / " << c.keys;
    EXPECT_EQ(traceHasLine(r, "tone 800 150"), c.exitCode == 0) << c.script << " / " << c.keys;
  }
}

TEST(LessonplayCommands, EraseCommandsClearTheirPartOfTheScreen) {
  std::string fill;
  for (int i = 0; i < 25; ++i) fill += std::string(80, '#').replace(0, 1, "o") + "\n";
  // Lines that start with "#" are commands: each row starts with "o".
  Lesson lesson;
  const RunResult r =
      lesson.play("#EF,2,4\n~Ex\n#D0\n#R1\n" + fill +
                      "#ES,3,2,90,4,0,2\nX\n#D0\n#EL,6,1,3\n#EL,30\n#D0\n#TT\n#EW\nX",
                  std::string(kSnapThenKey) + " " + kSnapThenKey + " " + kSnapThenKey);
  ASSERT_EQ(r.snapshots.size(), 4u);

  const Snapshot& full = r.snapshots[0];
  EXPECT_EQ(full.ch(1, 1), 'x');
  EXPECT_EQ(full.attr(1, 1), 0x42);  // "~E" gives the colours of the last full erase
  EXPECT_EQ(full.ch(80, 25), ' ');
  EXPECT_EQ(full.attr(80, 25), 0x42);

  const Snapshot& rect = r.snapshots[1];
  EXPECT_EQ(rect.text(1, 2, 2), "o#");
  EXPECT_EQ(rect.attr(4, 3), 0x20);
  EXPECT_EQ(rect.ch(80, 4), ' ');  // the right column is cut to 80
  EXPECT_EQ(rect.ch(5, 5), '#');
  EXPECT_EQ(rect.ch(3, 2), 'X');  // the cursor goes to the top-left corner
  EXPECT_EQ(rect.attr(3, 2), 0x20);

  const Snapshot& row = r.snapshots[2];
  EXPECT_EQ(row.row(6), std::string(80, ' '));
  EXPECT_EQ(row.attr(40, 6), 0x31);
  EXPECT_EQ(row.ch(1, 7), 'o');

  const Snapshot& below = r.snapshots[3];
  EXPECT_EQ(below.ch(1, 1), 201);  // the title box stays
  EXPECT_EQ(below.ch(1, 4), 'X');
  EXPECT_EQ(below.row(25), std::string(80, ' '));
  EXPECT_EQ(below.attr(1, 25), kNormalAttr);
}

TEST(LessonplayCommands, DispatcherSkipsWhatIsNotTextAndLettersItDoesNotKnow) {
  Lesson lesson;
  const RunResult r =
      lesson.play("one\n;comment\n&1\n%\n{X\n@Pmark\n#\n#K\n#a\n\n two\n#NB", "", 5);
  const Snapshot& s = r.last();
  EXPECT_EQ(s.text(1, 1, 3), "one");
  EXPECT_EQ(s.text(1, 3, 4), " two");  // the empty line moved down a row; blanks are text
  EXPECT_EQ(s.row(2), std::string(80, ' '));
  EXPECT_TRUE(traceHasLine(r, "bell"));
}

TEST(LessonplayCommands, EndCommandStopsTheChapter) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", "#NK\n#X and anything\n#NB");
  const RunResult r = lesson.run("");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(traceHasLine(r, "tone 800 2"));
  EXPECT_FALSE(traceHasLine(r, "bell"));
}

}  // namespace
}  // namespace lp::test
