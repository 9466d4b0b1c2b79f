// The end of a page: the bottom bar's items and their looks, the options of
// "#W", moving over the items with keys and the mouse, Next, Back and Quit,
// the side tool bar of "#ET", and the DOS option of Utilities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hypertext/hypertext.h"
#include "engine/lesson_settings.h"
#include "tests/scenario/lessonplay_lesson.h"
#include "tools/lnkit/include_format.h"

namespace lp::test {
namespace {

// The default bar colours: items 8 on 7 with the hot letter 15 on 7, the
// highlighted item 0 on 2 with its hot letter 15 on 2, row and hidden items 0 on 0.
constexpr uint8_t kItemAttr = 0x78;
constexpr uint8_t kHotAttr = 0x7F;
constexpr uint8_t kSelAttr = 0x20;
constexpr uint8_t kSelHotAttr = 0x2F;
constexpr uint8_t kHiddenAttr = 0x00;
constexpr uint8_t kButtonSelAttr = 0x2F;

struct FixedItem {
  const char* name;
  int col;  // of its 12 columns
  const char* text;
  int hotCol;
};
constexpr FixedItem kFixed[] = {
    {"Quit", 5, "    Quit    ", 9},   {"Utilities", 20, " Utilities  ", 21},
    {"Help", 35, "    Help    ", 39}, {"Back", 50, "    Back    ", 54},
    {"Next", 65, "    Next    ", 69},
};

enum class Look { Hidden, Plain, Highlighted };

Look lookOf(const Snapshot& s, const FixedItem& item) {
  const uint8_t body = s.attr(item.col, 25);
  if (body == kHiddenAttr) return Look::Hidden;
  return body == kSelAttr ? Look::Highlighted : Look::Plain;
}

TEST(LessonplayPageEnd, BottomBarItemsStandAtTheirColumnsWithTheirHotLetters) {
  Lesson lesson;
  const Snapshot s = lesson.play("Page\n#WHPD").last();
  for (const FixedItem& item : kFixed) {
    EXPECT_EQ(s.text(item.col, 25, 12), item.text) << item.name;
  }
  EXPECT_EQ(s.attr(5, 25), kItemAttr);
  EXPECT_EQ(s.attr(9, 25), kHotAttr);  // Q
  EXPECT_EQ(s.attr(10, 25), kItemAttr);
  EXPECT_EQ(s.attr(21, 25), kHotAttr);  // U of " Utilities  "
  EXPECT_EQ(s.attr(65, 25), kSelAttr);
  EXPECT_EQ(s.attr(69, 25), kSelHotAttr);  // N
  EXPECT_EQ(s.attr(76, 25), kSelAttr);
  // The rest of the row is blank in the row colour.
  EXPECT_EQ(s.text(1, 25, 4), "    ");
  EXPECT_EQ(s.attr(1, 25), kHiddenAttr);
  EXPECT_EQ(s.attr(80, 25), kHiddenAttr);
  EXPECT_EQ(s.text(1, 1, 4), "Page");
}

TEST(LessonplayPageEnd, OptionLettersChooseTheItemsOffered) {
  using L = Look;
  const struct {
    const char* script;
    std::optional<uint8_t> formatByte;
    std::vector<Look> looks;  // Quit, Utilities, Help, Back, Next
  } cases[] = {
      {"#W", 5, {L::Plain, L::Hidden, L::Hidden, L::Hidden, L::Highlighted}},
      {"#WNP", 5, {L::Hidden, L::Hidden, L::Hidden, L::Plain, L::Highlighted}},
      {"#WQ", 5, {L::Highlighted, L::Hidden, L::Hidden, L::Hidden, L::Hidden}},
      {"#WQN", 5, {L::Hidden, L::Hidden, L::Hidden, L::Hidden, L::Highlighted}},
      {"#WH", 5, {L::Plain, L::Hidden, L::Plain, L::Hidden, L::Highlighted}},
      {"#WD", 0, {L::Plain, L::Plain, L::Hidden, L::Hidden, L::Highlighted}},
      // U needs the extended commands and a utility; without one it takes back D.
      {"#WU", 5, {L::Plain, L::Hidden, L::Hidden, L::Hidden, L::Highlighted}},
      {"#WU", 0, {L::Plain, L::Hidden, L::Hidden, L::Hidden, L::Highlighted}},
      {"#WDU", 5, {L::Plain, L::Hidden, L::Hidden, L::Hidden, L::Highlighted}},
      // T without the extended commands keeps the bottom bar; other letters are ignored.
      {"#W,xyzT,P", 0, {L::Plain, L::Hidden, L::Hidden, L::Plain, L::Highlighted}},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const Snapshot s = lesson.play(c.script, "", c.formatByte).last();
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(lookOf(s, kFixed[i]), c.looks[i]) << c.script << " " << kFixed[i].name;
    }
  }
}

TEST(LessonplayPageEnd, NextGoesOnWithTheLineAfterTheWait) {
  for (const char* keys : {"Enter", "\"n\"", "\"N\"", "click:66,25"}) {
    Lesson lesson;
    const RunResult r = lesson.play("One\n#W\nTwo", keys);
    EXPECT_EQ(r.last().text(1, 2, 3), "Two") << keys;
    EXPECT_EQ(r.exitCode, 3) << keys;  // waiting at the chapter's last line
  }
}

TEST(LessonplayPageEnd, SpaceAndArrowsStepOverTheOfferedItemsAndTheButtons) {
  Lesson lesson;
  // The buttons stand at columns 1, 7 and 13: blank, text, blank.
  const RunResult r = lesson.play("|One| |Two| |Three|\n#WH",
                                  "snap Space snap Space snap Space snap Space snap Space snap "
                                  "Space snap Space snap Left snap Left snap Up snap");
  struct Where {
    int col;
    int row;
  };
  const std::vector<Where> expected = {
      {65, 25}, {1, 1}, {7, 1},   {13, 1},  {5, 25}, {35, 25},
      {65, 25}, {1, 1}, {65, 25}, {35, 25}, {5, 25},
  };
  ASSERT_GE(r.snapshots.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Snapshot& s = r.snapshots[i];
    const Where w = expected[i];
    const uint8_t want = w.row == 25 ? kSelAttr : kButtonSelAttr;
    EXPECT_EQ(s.attr(w.col, w.row), want) << "step " << i;
    // Exactly one item is highlighted at a time.
    int highlighted = 0;
    for (const FixedItem& item : kFixed) highlighted += lookOf(s, item) == Look::Highlighted;
    for (const int col : {1, 7, 13}) highlighted += s.attr(col, 1) == kButtonSelAttr;
    EXPECT_EQ(highlighted, 1) << "step " << i;
  }
  // A button left again has its own colours back.
  EXPECT_EQ(r.snapshots[2].attr(1, 1), 0x70);
  EXPECT_EQ(r.snapshots[2].text(7, 1, 5), " Two ");
}

TEST(LessonplayPageEnd, FirstClickMovesTheHighlightAndTheSecondChooses) {
  Lesson lesson;
  // A miss, then two clicks on Quit (the second on another cell of it).
  const RunResult r = lesson.play("One\n#WH\nTwo", "click:40,10 snap click:6,25 snap click:15,25");
  ASSERT_GE(r.snapshots.size(), 2u);
  EXPECT_EQ(lookOf(r.snapshots[0], kFixed[4]), Look::Highlighted);
  EXPECT_EQ(lookOf(r.snapshots[1], kFixed[0]), Look::Highlighted);
  EXPECT_EQ(lookOf(r.snapshots[1], kFixed[4]), Look::Plain);
  // Quit ended the chapter, and the program with it: the next line never came.
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.last().text(1, 2, 3), "Two");
}

TEST(LessonplayPageEnd, ClicksOnHiddenItemsAndLettersOfHiddenItemsDoNothing) {
  Lesson lesson;
  // Help and Back are not offered: their letters and a click on Help are ignored.
  const RunResult r = lesson.play("One\n#W\nTwo", "\"hbx\" click:40,25 snap Enter");
  ASSERT_GE(r.snapshots.size(), 1u);
  EXPECT_EQ(lookOf(r.snapshots[0], kFixed[4]), Look::Highlighted);
  EXPECT_EQ(r.last().text(1, 2, 3), "Two");
}

TEST(LessonplayPageEnd, QuitEndsTheChapter) {
  for (const char* keys : {"\"q\"", "Left Enter"}) {
    Lesson lesson;
    const RunResult r = lesson.play("One\n#W\n#NB", keys);
    EXPECT_EQ(r.exitCode, 0) << keys;
    EXPECT_FALSE(traceHasLine(r, "bell")) << keys;
  }
}

TEST(LessonplayPageEnd, BackOnTheFirstPageRestartsTheChapter) {
  Lesson lesson;
  // The bell of the first line sounds again after Back.
  const RunResult r = lesson.play("#NB\nOne\n#WP", "\"b\"");
  int bells = 0;
  for (const std::string& line : r.trace) bells += line == "bell";
  EXPECT_EQ(bells, 2);
  EXPECT_EQ(r.exitCode, 3);  // waiting on the first page again
}

TEST(LessonplayPageEnd, BackGoesToThePageBefore) {
  Lesson lesson;
  const std::string pages =
      "%\n#C1,R5\nPage one  \n#WP\n%\n#C1,R5\nPage two  \n#WP\n%\n#C1,R5\nPage three\n#WP";
  const RunResult r = lesson.play(pages, "\"n\" \"n\" snap \"b\" snap \"b\" snap \"n\" snap");
  ASSERT_GE(r.snapshots.size(), 4u);
  EXPECT_EQ(r.snapshots[0].text(1, 5, 10), "Page three");
  EXPECT_EQ(r.snapshots[1].text(1, 5, 10), "Page two  ");
  EXPECT_EQ(r.snapshots[2].text(1, 5, 10), "Page one  ");
  EXPECT_EQ(r.snapshots[3].text(1, 5, 10), "Page two  ");
}

TEST(LessonplayPageEnd, ButtonsArePerPage) {
  Lesson lesson;
  // The second page has no buttons of its own: Space goes from Next to Quit.
  const RunResult r = lesson.play("|One|\n#W\n#EW\nTwo\n#W", "Enter Space snap");
  ASSERT_GE(r.snapshots.size(), 1u);
  EXPECT_EQ(lookOf(r.snapshots[0], kFixed[0]), Look::Highlighted);
}

TEST(LessonplayPageEnd, DosOptionRunsTheStoredCommandAndTheWaitGoesOn) {
  Lesson lesson;
  const RunResult r = lesson.play("#Ftrue\n|Word|\n#WD\nTwo", "\"u\" snap \"n\"");
  EXPECT_TRUE(r.traceHas("run true")) << "no command was run";
  ASSERT_GE(r.snapshots.size(), 1u);
  // The screen is back as it was, the button included, and the wait went on.
  EXPECT_EQ(r.snapshots[0].text(1, 1, 6), " Word ");
  EXPECT_EQ(lookOf(r.snapshots[0], kFixed[1]), Look::Highlighted);
  EXPECT_EQ(r.last().text(1, 2, 3), "Two");
}

}  // namespace
}  // namespace lp::test

namespace lp::test {
namespace {

// The side tool bar's default colours.
constexpr uint8_t kPanelAttr = 0x70;
constexpr uint8_t kLightAttr = 0x7F;
constexpr uint8_t kShadowAttr = 0x70;
constexpr uint8_t kMarkAttr = 0x4F;
constexpr uint8_t kMarkChar = 251;

struct ToolButton {
  const char* label;
  int row;
};
constexpr ToolButton kQuitButton{"Quit", 4}, kUtilsButton{"Util", 8}, kHelpButton{"Help", 12},
    kBackButton{"Back", 16}, kNextButton{"Next", 20};

bool raised(const Snapshot& s, const ToolButton& b) {
  return s.ch(73, b.row) == 218 && s.attr(74, b.row) == kLightAttr &&
         s.attr(78, b.row) == kShadowAttr && s.attr(75, b.row + 2) == kShadowAttr &&
         s.text(74, b.row + 1, 4) == b.label;
}

bool marked(const Snapshot& s, const ToolButton& b) {
  return s.ch(73, b.row) == kMarkChar && s.attr(73, b.row) == kMarkAttr;
}

TEST(LessonplayToolBar, PanelAndButtonsOfTheLettersDrawnByTheEraseCommand) {
  Lesson lesson;
  const Snapshot s = lesson.play("Text\n#ET,HP", "", 14).last();
  EXPECT_EQ(s.ch(1, 1), 218);
  EXPECT_EQ(s.attr(1, 1), kPanelAttr);
  EXPECT_EQ(s.ch(1, 25), 192);
  // The text frame's lines join the panel's double left edge, which they share.
  EXPECT_EQ(s.ch(71, 1), 210);
  EXPECT_EQ(s.ch(71, 25), 208);
  EXPECT_EQ(s.ch(71, 2), 186);
  EXPECT_EQ(s.ch(80, 25), 188);
  EXPECT_EQ(s.attr(75, 2), kPanelAttr);
  EXPECT_EQ(s.text(2, 2, 4), "    ") << "the frame leaves the page inside it alone";
  EXPECT_EQ(s.text(2, 1, 4), std::string(4, '\xC4'));
  for (const ToolButton& b : {kQuitButton, kHelpButton, kBackButton, kNextButton}) {
    EXPECT_TRUE(raised(s, b)) << b.label;
  }
  EXPECT_EQ(s.ch(73, kUtilsButton.row), ' ') << "no Utils without U or D";
  // The hot letter stands out.
  EXPECT_EQ(s.attr(74, 21), 0x7F);
  EXPECT_EQ(s.attr(75, 21), 0x70);
}

TEST(LessonplayToolBar, WaitOffersWhatTheToolBarDrew) {
  const struct {
    const char* script;
    std::optional<uint8_t> formatByte;
    ToolButton first;                    // highlighted at the start
    std::vector<ToolButton> spaceOrder;  // where Space takes the highlight
  } cases[] = {
      // The letters of the "#W" line do not count with the side tool bar.
      {"#ET,HP\n#WTQD", 14, kNextButton, {kQuitButton, kHelpButton, kBackButton, kNextButton}},
      {"#ET,Q\n#WT", 14, kQuitButton, {kQuitButton}},
      {"#ET,ND\n#WT", 14, kNextButton, {kUtilsButton, kNextButton}},
      // With the reduced commands every wait is on the side tool bar.
      {"#ET,P\n#W", 2, kNextButton, {kQuitButton, kBackButton, kNextButton}},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    std::string keys = "snap";
    for (size_t i = 0; i < c.spaceOrder.size(); ++i) keys += " Space snap";
    const RunResult r = lesson.play(c.script, keys, c.formatByte);
    ASSERT_EQ(r.snapshots.size(), c.spaceOrder.size() + 2) << c.script;
    EXPECT_TRUE(marked(r.snapshots[0], c.first)) << c.script;
    for (size_t i = 0; i < c.spaceOrder.size(); ++i) {
      const Snapshot& s = r.snapshots[i + 1];
      EXPECT_TRUE(marked(s, c.spaceOrder[i])) << c.script << " step " << i;
      if (c.spaceOrder[i].row != c.first.row && i == 0) {
        EXPECT_EQ(s.ch(73, c.first.row), 218) << c.script << ": the corner comes back";
        EXPECT_EQ(s.attr(73, c.first.row), kLightAttr) << c.script;
      }
    }
  }
}

TEST(LessonplayToolBar, ChosenButtonIsPressedAndReleasedWithAClick) {
  Lesson lesson;
  // A click anywhere on the Back button moves the mark there, a second chooses it.
  const RunResult r = lesson.play("One\n#ET,P\n#WT\nTwo", "click:78,18 snap click:73,16", 14);
  ASSERT_GE(r.snapshots.size(), 1u);
  EXPECT_TRUE(marked(r.snapshots[0], kBackButton));
  EXPECT_TRUE(raised(r.snapshots[0], kNextButton)) << "Next's mark is gone";
  std::vector<std::string> sounds;
  for (const std::string& line : r.trace) {
    if (line.starts_with("tone") || line.starts_with("pause")) sounds.push_back(line);
  }
  const std::vector<std::string> expected = {"tone 800 2", "pause 150", "pause 150"};
  EXPECT_EQ(sounds, expected);
  // Back on the first page: the chapter starts again and waits there.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_TRUE(raised(r.last(), kBackButton));
}

}  // namespace
}  // namespace lp::test

namespace lp::test {
namespace {

// The first cell of TEXT on the screen, or {0, 0}.
std::pair<int, int> findText(const Snapshot& s, const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    const size_t at = s.row(row).find(text);
    if (at != std::string::npos) return {static_cast<int>(at) + 1, row};
  }
  return {0, 0};
}

// A lesson whose configuration names the help file HELP and the hypertext file WORDS.
void configWithPageFiles(const Lesson& lesson) {
  Configuration c;
  c.normalFg = 14;
  c.normalBg = 1;
  c.chapterFileName = "START";
  c.helpFileName = "HELP";
  c.hypertextFileName = "WORDS";
  c.formatByte = 5;
  lesson.dir.write("TUT.CNF", buildConfiguration(c));
}

void writePages(const Lesson& lesson, const std::string& name, std::vector<PageSource> pages) {
  const PageCodeTable table = chooseCodeTable(pages);
  lesson.dir.write(name, writePageFile(pages, table, 15, 1));
}

TEST(LessonplayPageEndChoices, BackToTheBackMarkerOnceUntilTheNextOne) {
  Lesson lesson;
  const std::string pages =
      "#JE,TOP\n#C1,R5\nPage one  \n#WP\n@PTOP\n#C1,R5\nPage two  \n#WP\n"
      "#C1,R5\nPage three\n#WP\n#C1,R5\nPage four \n#WP";
  const RunResult r = lesson.play(pages, "\"n\" \"n\" \"b\" snap \"n\" \"b\" snap \"n\" snap");
  ASSERT_EQ(r.snapshots.size(), 4u);
  EXPECT_EQ(r.snapshots[0].text(1, 5, 10), "Page two  ");
  // The second Back does nothing: the wait goes on.
  EXPECT_EQ(r.snapshots[1].text(1, 5, 10), "Page three");
  EXPECT_EQ(r.snapshots[2].text(1, 5, 10), "Page four ");
}

TEST(LessonplayPageEndChoices, QuitGoesOnWithTheFollowOnFileAndKeepsTheResumePlace) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", "@FNEXT\n#JS,RESUME.TXT,AGAIN\n@PSPOT\nOne\n#W\nTwo\n#D0");
  lesson.chapter("NEXT.chp", "#C1,R9\nThe next file\n#D0");
  const RunResult r = lesson.run("\"q\"");
  EXPECT_EQ(r.last().text(1, 9, 13), "The next file");
  EXPECT_NE(r.last().text(1, 2, 3), "Two");
  EXPECT_EQ(lesson.dir.read("RESUME.TXT"), "SPOT\r\n");
}

TEST(LessonplayPageEndChoices, HelpShowsTheTopicsAndTheWaitGoesOn) {
  Lesson lesson;
  configWithPageFiles(lesson);
  writePages(
      lesson, "HELP.hlp",
      {{"Moving about", {"Use Space and Enter."}, 1, 20}, {"Leaving", {"Choose Quit."}, 1, 12}});
  lesson.chapter("START.chp", "One\n#WH\n#C1,R9\nTwo\n#D0");
  // The list, the first topic's page, the list again, and out of it.
  const RunResult r = lesson.run("\"h\" snap Enter snap Esc Esc snap \"n\"");
  ASSERT_GE(r.snapshots.size(), 3u);
  EXPECT_NE(findText(r.snapshots[0], "Moving about").first, 0);
  EXPECT_NE(findText(r.snapshots[0], "Leaving").first, 0);
  EXPECT_NE(findText(r.snapshots[1], "Use Space and Enter.").first, 0);
  // Back at the bar, the highlight on Help, the screen as it was.
  EXPECT_EQ(findText(r.snapshots[2], "Moving about").first, 0);
  EXPECT_EQ(lookOf(r.snapshots[2], kFixed[2]), Look::Highlighted);
  EXPECT_EQ(r.last().text(1, 9, 3), "Two");
}

TEST(LessonplayPageEndChoices, MissingHelpFileIsReportedAndTheWaitGoesOn) {
  Lesson lesson;
  configWithPageFiles(lesson);
  lesson.chapter("START.chp", "One\n#WH\n#C1,R9\nTwo\n#D0");
  const RunResult r = lesson.run("\"h\" Enter \"n\"");
  EXPECT_TRUE(traceHasLine(r, "message HELP.hlp was not found."));
  EXPECT_EQ(r.last().text(1, 9, 3), "Two");
}

TEST(LessonplayPageEndChoices, ChosenButtonShowsItsHypertextPage) {
  Lesson lesson;
  configWithPageFiles(lesson);
  writePages(lesson, "WORDS.hyp", {{"LAVA", {"Molten rock."}, 1, 12}});
  lesson.chapter("START.chp", "Hot |lava| here\n#W\n#C1,R9\nTwo\n#D0");
  const RunResult r = lesson.run("Space Enter snap Enter snap \"n\"");
  ASSERT_GE(r.snapshots.size(), 2u);
  EXPECT_NE(findText(r.snapshots[0], "Molten rock.").first, 0);
  EXPECT_EQ(findText(r.snapshots[1], "Molten rock.").first, 0);
  EXPECT_EQ(r.snapshots[1].attr(5, 1), kButtonSelAttr) << "the highlight stays on the button";
  EXPECT_EQ(r.last().text(1, 9, 3), "Two");
}

TEST(LessonplayPageEndChoices, UtilitiesListRunsTheChosenEntry) {
  Lesson lesson;
  LessonSettings settings;
  setDefaultSettings(settings);
  settings.utilityNames[0] = "Say true";
  settings.utilityCommands[0] = "#Utrue";
  settings.utilityNames[1] = "Say false";
  settings.utilityCommands[1] = "#Ufalse";
  lesson.dir.write("SET.INC", buildIncludeFile(settings));
  lesson.config();
  lesson.chapter("START.chp", "#ISET\nOne\n#WU\n#C1,R9\nTwo\n#D0");
  const RunResult r = lesson.run("\"u\" snap Down Enter snap \"u\" Esc \"n\"");
  ASSERT_GE(r.snapshots.size(), 2u);
  EXPECT_NE(findText(r.snapshots[0], "Say true").first, 0);
  EXPECT_NE(findText(r.snapshots[0], "Say false").first, 0);
  EXPECT_TRUE(r.traceHas("run false"));
  EXPECT_FALSE(r.traceHas("run true"));
  EXPECT_EQ(findText(r.snapshots[1], "Say true").first, 0) << "the screen comes back";
  EXPECT_EQ(r.snapshots[1].text(1, 1, 3), "One");
  EXPECT_EQ(r.last().text(1, 9, 3), "Two");
}

}  // namespace
}  // namespace lp::test
