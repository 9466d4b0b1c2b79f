// The chapter menu in a lesson: its layout and keys, the chapters it runs and
// returns from, "#M"'s refusals and the line after it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "features/chapter_menu/menu_file.h"
#include "tests/scenario/lessonplay_menu_lesson.h"

namespace lp::test {
namespace {

TEST(LessonplayMenu, ItemsPerLineFollowTheFileOnlyWithTheAdvancedSet) {
  const struct {
    int entries;
    uint8_t formatByte;  // 5: advanced set, 14: extended only, 0: neither
    uint8_t itemsPerLine;
    int expectedPerLine;
  } cases[] = {
      {5, 14, 3, 1}, {6, 14, 1, 2}, {6, 0, 3, 2}, {20, 14, 4, 2},
      {6, 5, 3, 3},  {6, 5, 0, 1},  {5, 5, 2, 2},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    ChapterMenu menu = numberedMenu(c.entries);
    menu.itemsPerLine = c.itemsPerLine;
    writeMenuLesson(lesson, menu, c.formatByte);
    const RunResult r = lesson.run("snap");
    const std::string what =
        std::to_string(c.entries) + " entries, " + std::to_string(c.itemsPerLine) + " a line";
    const auto [col1, row1] = findText(r.last(), "Item 1 ");
    ASSERT_NE(row1, 0) << what;
    // The items of a line stand on one row; the next line's first item lines up under item 1.
    for (int k = 2; k <= c.expectedPerLine; ++k)
      EXPECT_EQ(findText(r.last(), "Item " + std::to_string(k) + " ").second, row1) << what;
    EXPECT_EQ(findText(r.last(), "Item " + std::to_string(c.expectedPerLine + 1) + " "),
              std::make_pair(col1, row1 + 1))
        << what;
    // The first item starts under the bar, the others in the item colours.
    EXPECT_EQ(r.last().attr(col1, row1), kMenuBarAttr) << what;
    EXPECT_EQ(
        r.last().attr(findText(r.last(), "Item 2 ").first, findText(r.last(), "Item 2 ").second),
        kMenuItemAttr)
        << what;
  }
}

TEST(LessonplayMenu, PrefixKeysChooseTheirChapter) {
  const struct {
    int entries;
    uint8_t prefixStyle;
    const char* shown;  // the prefix in front of item 3
    const char* key;
    int chapter;  // 0: the key chooses nothing
  } cases[] = {
      {3, 1, "3 Item 3", "\"3\"", 3},
      {3, 1, "3 Item 3", "\"5\"", 0},
      {9, 1, "F3  Item 3", "F3", 3},  // ten items: digits become function keys
      {9, 1, "F3  Item 3", "\"3\"", 0},
      {10, 1, "C Item 3", "\"c\"", 3},  // eleven items: letters
      {12, 3, "C Item 3", "\"C\"", 3},
      {3, 2, "C Item 3", "\"b\"", 2},
      {3, 3, "F3  Item 3", "F1", 1},
      {3, 4, "Item 3", "\"i\"", 1},  // the first item with that hot letter
      {3, 0, "Item 3", "\"1\"", 0},
      {3, 9, "Item 3", "\"1\"", 0},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    ChapterMenu menu = numberedMenu(c.entries);
    menu.prefixStyle = c.prefixStyle;
    writeMenuLesson(lesson, menu);
    const RunResult r = lesson.run(std::string("snap ") + c.key + " wait:1 snap");
    const std::string what = std::to_string(c.entries) + " entries, style " +
                             std::to_string(c.prefixStyle) + ", " + c.key;
    ASSERT_EQ(r.snapshots.size(), 3u) << what;
    EXPECT_NE(findText(r.snapshots[0], c.shown).second, 0) << what;
    if (c.chapter == 0) {
      EXPECT_NE(findText(r.snapshots[1], "Item 1").second, 0) << what;
    } else {
      EXPECT_NE(findText(r.snapshots[1], "In chapter " + std::to_string(c.chapter)).second, 0)
          << what;
    }
  }
}

TEST(LessonplayMenu, EscAndTheRightButtonMoveToTheExitItemThatEnterThenTakes) {
  for (const char* leave : {"Esc", "rclick:1,1", "rclick:40,12"}) {
    Lesson lesson;
    writeMenuLesson(lesson, numberedMenu(3));
    const RunResult r = lesson.run(std::string(leave) + " snap Enter");
    ASSERT_FALSE(r.snapshots.empty()) << leave;
    const auto [col, row] = findText(r.snapshots[0], "Leave");
    EXPECT_EQ(r.snapshots[0].attr(col, row), kMenuBarAttr) << leave;
    EXPECT_NE(findText(r.snapshots[0], "Item 1").second, 0) << leave;  // the menu stays
    EXPECT_EQ(r.exitCode, 0) << leave;
  }
}

// What the README's keys table and the manual page tell of Esc in the
// chapter menu is what the test above plays: no leaving, the last item.
TEST(LessonplayMenu, TheReadmeAndTheManualPageSayWhatEscDoesInTheChapterMenu) {
  const auto read = [](const std::string& name) {
    std::ifstream in(std::string(LP_SOURCE_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string readme = read("README.md");
  const size_t row = readme.find("\n| Esc |");
  ASSERT_NE(row, std::string::npos);
  const std::string escRow = readme.substr(row + 1, readme.find('\n', row + 1) - row - 1);
  EXPECT_NE(escRow.find("in the chapter menu"), std::string::npos) << escRow;
  EXPECT_NE(escRow.find("moves the highlight to the last item"), std::string::npos) << escRow;
  const std::string page = read("docs/man/lessonplay.1.scd.in");
  const size_t entry = page.find("\n*Esc*\n");
  ASSERT_NE(entry, std::string::npos);
  const std::string escEntry = page.substr(entry, page.find("\n\n", entry + 1) - entry);
  EXPECT_NE(escEntry.find("In the chapter menu, moves the highlight to the menu's last item"),
            std::string::npos)
      << escEntry;
  EXPECT_EQ(escEntry.find("the chapter menu too"), std::string::npos) << escEntry;
}

TEST(LessonplayMenu, AChapterRunFromTheMenuReturnsToItWithItsItemHighlighted) {
  Lesson lesson;
  writeMenuLesson(lesson, numberedMenu(4));
  // Down twice, run chapter 3, end it with a key, then the menu again.
  const RunResult r = lesson.run("Down Down Enter wait:1 snap Enter snap");
  ASSERT_EQ(r.snapshots.size(), 3u);
  EXPECT_NE(findText(r.snapshots[0], "In chapter 3").second, 0);
  const Snapshot& menu = r.snapshots[1];
  const auto [col, row] = findText(menu, "Item 3");
  EXPECT_EQ(menu.attr(col, row), kMenuBarAttr);
  EXPECT_EQ(menu.attr(findText(menu, "Item 1").first, findText(menu, "Item 1").second),
            kMenuItemAttr);
  // The background and the title bar are drawn again around the menu.
  EXPECT_EQ(menu.ch(1, 25), 176);
  EXPECT_EQ(menu.attr(1, 25), 0x17);
  EXPECT_EQ(menu.text(36, 2, 10), "Our course");
  EXPECT_EQ(menu.attr(36, 2), 0x2E);
  EXPECT_EQ(r.exitCode, 3);
}

TEST(LessonplayMenu, MouseClickOnAnItemRunsItsChapter) {
  Lesson lesson;
  writeMenuLesson(lesson, numberedMenu(4));
  const RunResult first = lesson.run("snap");
  const auto [col, row] = findText(first.last(), "Item 4");
  ASSERT_NE(row, 0);
  const RunResult r = lesson.run("click:" + std::to_string(col + 2) + "," + std::to_string(row));
  // The release of the button that chose does not end the chapter's wait:
  // the run ends there, where the last snapshot is taken.
  EXPECT_NE(findText(r.last(), "In chapter 4").second, 0);
}

TEST(LessonplayMenu, ASecondMenuCommandEndsItsChapterAndTheMenuComesBack) {
  Lesson lesson;
  writeMenuLesson(lesson, numberedMenu(2));
  lesson.chapter("CH2.chp", "#MOTHER\nnever shown\n#D0");
  const RunResult r = lesson.run("Down Enter Enter snap");
  EXPECT_TRUE(traceHasLine(r, "message Menu has already been created!"));
  EXPECT_FALSE(r.traceHas("message OTHER.MNU"));
  const auto [col, row] = findText(r.last(), "Item 2");
  EXPECT_EQ(r.last().attr(col, row), kMenuBarAttr);
  EXPECT_EQ(findText(r.last(), "never shown").second, 0);
}

TEST(LessonplayMenu, FilesThatAreNoMenuAreRefusedAndTheLessonEnds) {
  std::vector<uint8_t> good = buildMenuFile(numberedMenu(2));
  std::vector<uint8_t> old = good;
  old[2] = 'N';
  std::vector<uint8_t> other = good;
  other[1] = 'X';
  std::vector<uint8_t> none = good;
  none[4] = 0;
  std::vector<uint8_t> tooMany = buildMenuFile(numberedMenu(20));
  tooMany[4] = 21;
  tooMany.resize(tooMany.size() + 2 * kMenuEntryBytes, 3);
  const struct {
    const char* command;
    const char* file;  // written beside the lesson, or null
    std::vector<uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"#MMAIN", nullptr, {}, "MAIN.MNU was not found."},
      // Drive, directory and extension are dropped; the name is cut to 8 letters.
      {"#Mc:\\tut\\menus\\longermenuname.txt", nullptr, {}, "longerme.MNU was not found."},
      {"#MOLD", "OLD.MNU", old, "OLD.MNU is in the wrong format. Please convert."},
      {"#MBAD", "BAD.MNU", other, "BAD.MNU is not a Menu file."},
      {"#MTINY", "TINY.MNU", {0x03, 0x4D, 0x04}, "TINY.MNU is not a Menu file."},
      {"#MNONE", "NONE.MNU", none, "NONE.MNU lists 0 chapters; a Menu file holds 1 to 20."},
      {"#MMANY", "MANY.MNU", tooMany, "MANY.MNU lists 21 chapters; a Menu file holds 1 to 20."},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config();
    if (c.file) lesson.dir.write(c.file, c.bytes);
    lesson.chapter("START.chp", std::string(c.command) + "\n#D5\nafter\n#D0");
    const RunResult r = lesson.run("Enter");
    EXPECT_TRUE(traceHasLine(r, std::string("message ") + c.message)) << c.command;
    // The chapter ends at once (the line after "#M" is taken, not run: its
    // wait would outlast the script), and without a menu so does the lesson.
    EXPECT_EQ(r.exitCode, 0) << c.command;
  }
}

TEST(LessonplayMenu, ADamagedMenuFileEndsOnTheErrorScreenOrReadsCut) {
  std::vector<uint8_t> cut = buildMenuFile(numberedMenu(3));
  cut.resize(cut.size() - 5);
  {
    Lesson lesson;
    lesson.config();
    lesson.dir.write("MAIN.MNU", cut);
    lesson.chapter("START.chp", "#MMAIN");
    const RunResult r = lesson.run("snap Enter");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(traceHasLine(r, "error 100"));
  }
  // Length bytes beyond their fields are cut to the field.
  std::vector<uint8_t> longer = buildMenuFile(numberedMenu(3));
  longer[143] = 200;  // the exit item
  longer[172] = 255;  // the first item
  Lesson lesson;
  lesson.config();
  lesson.dir.write("MAIN.MNU", longer);
  lesson.chapter("START.chp", "#MMAIN");
  const RunResult r = lesson.run("snap");
  EXPECT_NE(findText(r.last(), "Item 1").second, 0);
  EXPECT_NE(findText(r.last(), "Leave").second, 0);
  EXPECT_EQ(r.exitCode, 3);
}

TEST(LessonplayMenu, TheLineAfterTheMenuCommandRunsWhenTheMenuIsLeft) {
  // A pending "#D5" waits on after the menu is left, so the script runs out
  // there (exit 3); without it the program ends at once (exit 0).
  const struct {
    const char* start;
    std::optional<uint8_t> formatByte;
    bool runs;
  } cases[] = {
      {"#MMAIN\n#D5\nafter", 5, true},
      {"#MMAIN\n#X\n#D5", 5, false},
      {"#MMAIN\nplain text\n#D5", 5, false},
      {"#MMAIN\n#D5", 5, false},  // the last line of the file
      {"#MMAIN", 5, false},
      {"#MMAIN\n#D5\nafter", 14, false},  // without the advanced set the line is not read
      {"#MMAIN\n#D5\nafter", 24, true},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    writeMenuLesson(lesson, numberedMenu(2), c.formatByte, c.start);
    const RunResult r = lesson.run("Esc Enter");
    EXPECT_EQ(r.exitCode, c.runs ? 3 : 0) << c.start << " / " << int(c.formatByte.value_or(0));
  }
}

TEST(LessonplayMenu, ALaterMenuCommandReplacesTheStoredLineButNotItsFlag) {
  const struct {
    const char* chapter;
    bool runs;
  } cases[] = {
      {"#MMAIN\n#X", false},     // "#X" is stored and does nothing
      {"#MMAIN\nplain", false},  // so is plain text
      {"#MMAIN", false},         // and an empty line
      {"#MMAIN\n#D5\nx", true},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    writeMenuLesson(lesson, numberedMenu(2), 5, "#MMAIN\n#D5\nafter");
    lesson.chapter("CH1.chp", c.chapter);
    const RunResult r = lesson.run("Enter Enter Esc Enter");
    EXPECT_TRUE(traceHasLine(r, "message Menu has already been created!")) << c.chapter;
    EXPECT_EQ(r.exitCode, c.runs ? 3 : 0) << c.chapter;
  }
}

}  // namespace
}  // namespace lp::test
