// The quiz player's title screen, bar menus and press-any-key bar: what
// they draw where, and the bar menu's keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cursor_shape.h"
#include "platform/key_codes.h"
#include "quiz/screen/any_key_bar.h"
#include "quiz/screen/bar_menu.h"
#include "quiz/screen/title_screen.h"
#include "tests/quiz/quiz_rig.h"

namespace lp {
namespace {

// The screen parts are drawn on a QuizRig and compared cell by cell, character and attribute
// apart. State that outlives a call, the text colour and the cursor, is checked too, since later
// output depends on it. For the bar menu the keys are queued first; runBarMenu then reads until an
// item is chosen and returns the choice in the same variable that gave the starting item, counted
// from 1.
TEST(QuizTitleScreen, FrameTitleAndInside) {
  const struct {
    bool shortForm;
    int pattern;
    // The short form ends one row higher, at 23 instead of 24.
    int lastRow;
    uint8_t insideChar;
    uint8_t insideAttr;
  } cases[] = {
      {true, kShadedPattern, 23, 178, 0x01},
      {false, kShadedPattern, 24, 178, 0x01},
      {true, 0, 23, ' ', 0x1E},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastRow);
    test::QuizRig rig;
    // Any 'x' or 0x47 left over would show a cell that the title screen failed to overwrite.
    rig.p().display.physical.fill('x', 0x47);
    showTitleScreen(rig.p(), "Quiz", c.shortForm, c.pattern);
    const TextScreen& s = rig.screen();
    EXPECT_EQ(s.ch(1, 1), 201);
    EXPECT_EQ(s.ch(80, 1), 187);
    EXPECT_EQ(s.ch(1, c.lastRow), 200);
    EXPECT_EQ(s.ch(80, c.lastRow), 188);
    EXPECT_EQ(s.ch(1, 2), 186);
    EXPECT_EQ(s.attr(40, c.lastRow), 0x1F);
    // "Quiz" at 2 + (79 - 4) div 2.
    EXPECT_EQ(rig.text(38, 1, 6), "\xCDQuiz\xCD");
    EXPECT_EQ(s.attr(39, 1), 0x1F);
    EXPECT_EQ(s.ch(2, 2), c.insideChar);
    EXPECT_EQ(s.attr(79, c.lastRow - 1), c.insideAttr);
    // Below the frame: the screen cleared in yellow on black.
    EXPECT_EQ(s.ch(5, 25), ' ');
    EXPECT_EQ(s.attr(5, 25), 0x0E);
    // The text colour left for the caller is that of the inside, not the frame's 0x1F or the 0x0E
    // of the cleared rows.
    EXPECT_EQ(rig.p().display.textAttr, 0x1E);
  }
}

TEST(QuizTitleScreen, ALongTitleIsCutToTheFrame) {
  test::QuizRig rig;
  std::string title(90, 'T');
  title[0] = '<';
  // The markers sit on the first and last characters that fit: 79 characters fill columns 2 to 80,
  // so the title takes the place of the top right corner.
  title[78] = '>';
  showTitleScreen(rig.p(), title, true, kShadedPattern);
  EXPECT_EQ(rig.text(1, 1, 80), "\xC9<" + std::string(77, 'T') + ">");
}

TEST(QuizCursorShape, LettersSetTheShape) {
  test::QuizRig rig;
  Cursor& c = rig.p().display.cursor;
  setCursorShape(rig.p(), 'F');
  EXPECT_TRUE(c.visible);
  EXPECT_EQ(c.shape, CursorShape::Block);
  setCursorShape(rig.p(), 'O');
  EXPECT_FALSE(c.visible);
  // An unknown letter changes nothing, so the cursor stays hidden as 'O' left it.
  setCursorShape(rig.p(), 'x');
  EXPECT_FALSE(c.visible);
  setCursorShape(rig.p(), 'H');
  EXPECT_EQ(c.shape, CursorShape::HalfBlock);
  setCursorShape(rig.p(), 'N');
  EXPECT_TRUE(c.visible);
  EXPECT_EQ(c.shape, CursorShape::Underline);
}

TEST(QuizBarMenu, KeysChooseAnItem) {
  using namespace keys;
  const struct {
    const char* what;
    // A function, so that each case gets its table when it runs.
    BarMenuTable (*menu)();
    int start;
    std::vector<int> keys;
    int chosen;
  } cases[] = {
      {"Enter takes the current item", playMenuWithReview, 2, {kEnter}, 2},
      {"a small letter chooses at once", playMenuWithReview, 1, {'q'}, 3},
      {"a capital letter chooses too", questionMenuWithInformation, 1, {'I'}, 2},
      {"letters that start no label do nothing", playMenuWithReview, 1, {'x', '1', kEnter}, 1},
      {"Left on the first item goes to the last", playMenuWithReview, 1, {kLeft, kEnter}, 3},
      {"Right on the last item goes to the first", playMenuWithoutReview, 2, {kRight, kEnter}, 1},
      {"mouse movement moves like the arrows",
       questionMenuWithInformation,
       1,
       {kMouseRight, kMouseRight, kMouseLeft, kEnter},
       2},
      {"the left button chooses", questionMenuWithoutInformation, 2, {kLeftButton}, 2},
      {"Up, Down and Esc do nothing", playMenuWithReview, 2, {kUp, kDown, kEsc, kEnter}, 2},
      {"a current item out of range starts at the first", playMenuWithReview, 7, {kEnter}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::QuizRig rig;
    for (int k : c.keys) rig.fe.key(k);
    rig.fe.key('z');
    // Start and result share this variable. From 1, Left wraps to 3 in the three-item menu; a
    // start of 7 is replaced by 1 before any key is handled.
    int current = c.start;
    runBarMenu(rig.p(), c.menu(), current);
    EXPECT_EQ(current, c.chosen);
    // The menu must stop at the choosing key and leave the next one unread.
    EXPECT_EQ(readKey(rig.p()), 'z');
  }
}

TEST(QuizBarMenu, HotLetterTakesTheFirstItemInTableOrder) {
  BarMenuTable table{{{10, "Print", "first"}, {30, "Play", "second"}}};
  test::QuizRig rig;
  rig.fe.key('p');
  // Starting on "Play" shows that the search begins at the top of the table, not at the current
  // item: 'p' still picks "Print".
  int current = 2;
  runBarMenu(rig.p(), table, current);
  EXPECT_EQ(current, 1);
}

TEST(QuizBarMenu, DrawsItemsAndTheHelpLineOfTheCurrentOne) {
  test::QuizRig rig;
  rig.p().display.physical.fill('x', 0x12);
  rig.fe.key(keys::kRight).key(keys::kEnter);
  int current = 1;
  runBarMenu(rig.p(), playMenuWithReview(), current);
  ASSERT_EQ(current, 2);
  const std::string help = " Press <ENTER> to review the Questions.  Arrow keys to move.";
  // The help belongs to item 2, padded to the full row so that nothing of item 1's help remains.
  EXPECT_EQ(rig.text(1, 25, 80), help + std::string(80 - help.size(), ' '));
  EXPECT_EQ(rig.text(17, 24, 48), "  Play " + std::string(12, ' ') + " Review " +
                                      std::string(12, ' ') + " Quit " + std::string(3, ' '));
  // "Play" was highlighted at the start and must be back in the plain colour once Right has moved
  // on.
  EXPECT_EQ(rig.screen().attr(18, 24), 0x0F);
  // The highlight covers the label with a blank on both sides: 19 cells from column 17 put "
  // Review " on columns 36 to 43.
  EXPECT_EQ(rig.screen().attr(36, 24), 0x4F);
  EXPECT_EQ(rig.screen().attr(43, 24), 0x4F);
  EXPECT_EQ(rig.screen().attr(44, 24), 0x0F);
  EXPECT_EQ(rig.screen().attr(80, 25), 0x0F);
  EXPECT_EQ(rig.text(1, 23, 1), "x");
  EXPECT_FALSE(rig.p().display.cursor.visible);
}

TEST(QuizPressAnyKeyBar, CentredOnRow24) {
  test::QuizRig rig;
  showPressAnyKeyBar(rig.p());
  const std::string text = "Press any key or Mouse Right Button to continue";
  // The text is 47 wide, which leaves 33 blanks; the odd one goes to the right.
  EXPECT_EQ(rig.text(1, 24, 80), std::string(16, ' ') + text + std::string(17, ' '));
  EXPECT_EQ(rig.text(1, 25, 80), std::string(80, ' '));
  EXPECT_EQ(rig.screen().attr(1, 24), 0x30);
  EXPECT_EQ(rig.screen().attr(80, 25), 0x30);
}

}  // namespace
}  // namespace lp
