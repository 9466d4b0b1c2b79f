// The list chooser: its scrolling and keys, what it draws, and where it
// leaves the caller's position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "quiz/screen/list_chooser.h"
#include "tests/quiz/quiz_rig.h"

namespace lp {
namespace {

// The list chooser is run on tables of numbered entries with scripted keys, and the tests check
// its result, the position it hands back and what it drew. A position is a pair of entry numbers
// counted from 1: the entry on the top row and the highlighted one. It goes in as the starting
// point and comes back updated, even when the choice is cancelled. Eleven rows show at once, so
// most of the expected numbers follow from 11.
ListTable numbered(int count) {
  ListTable table;
  for (int n = 1; n <= count; ++n) table.add("Entry " + std::to_string(n));
  return table;
}

TEST(QuizListChooser, KeysMoveAndScroll) {
  using namespace keys;
  // With 30 entries the top can be at most 20, since rows 20 to 30 fill the frame. PgDn and PgUp
  // move the highlight by 11 and the list scrolls just enough to show it: from 1 to 12 the top
  // becomes 2, from 20 back to 9 it becomes 9. A list of 11 or fewer keeps its top at 1.
  const struct {
    const char* what;
    int count;
    ListPosition start;
    std::vector<int> keys;
    ListPosition end;
  } cases[] = {
      {"PgDn from entry 1 of 30 shows 2 to 12", 30, {1, 1}, {kPgDn}, {2, 12}},
      {"PgDn near the end goes to the last", 30, {15, 25}, {kPgDn}, {20, 30}},
      {"PgUp goes back eleven", 30, {2, 12}, {kPgUp}, {1, 1}},
      {"PgUp from 20 puts 9 on top", 30, {15, 20}, {kPgUp}, {9, 9}},
      {"Down inside the rows moves only the highlight", 30, {1, 1}, {kDown, kDown}, {1, 3}},
      {"Down on the bottom row scrolls", 30, {1, 11}, {kDown}, {2, 12}},
      {"Down on the last entry does nothing", 30, {20, 30}, {kMouseDown}, {20, 30}},
      {"Up above the top row scrolls", 30, {5, 5}, {kMouseUp}, {4, 4}},
      {"Up on the first entry does nothing", 30, {1, 1}, {kUp}, {1, 1}},
      {"End puts the last entry on the bottom row", 30, {1, 1}, {kEnd}, {20, 30}},
      {"End on a short list keeps top at 1", 5, {1, 1}, {kEnd}, {1, 5}},
      {"Home", 30, {20, 30}, {kHome}, {1, 1}},
      {"a short list never scrolls", 11, {1, 1}, {kPgDn, kDown}, {1, 11}},
      {"other keys do nothing", 30, {3, 4}, {'x', kLeft, kF1}, {3, 4}},
      {"a position from a longer list is fitted", 5, {20, 30}, {}, {1, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::QuizRig rig;
    for (int k : c.keys) rig.fe.key(k);
    // Enter closes every case, so the result is the entry the keys left highlighted.
    rig.fe.key(kEnter);
    ListTable table = numbered(c.count);
    ListPosition pos = c.start;
    EXPECT_EQ(chooseFromList(rig.p(), table, " T ", 20, c.count, pos), c.end.current);
    EXPECT_EQ(pos.top, c.end.top);
    EXPECT_EQ(pos.current, c.end.current);
  }
}

TEST(QuizListChooser, EscAndTheButtons) {
  using namespace keys;
  const struct {
    int key;
    int result;
  } cases[] = {{kEsc, 0}, {kRightButton, 0}, {kLeftButton, 3}, {kEnter, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    test::QuizRig rig;
    rig.fe.key(kDown).key(kDown).key(c.key);
    ListTable table = numbered(8);
    ListPosition pos;
    EXPECT_EQ(chooseFromList(rig.p(), table, " T ", 20, 8, pos), c.result);
    // Esc and the right button return 0 yet still leave the position on entry 3, where the two
    // Downs took it.
    EXPECT_EQ(pos.current, 3);
  }
}

TEST(QuizListChooser, DrawsTheFrameEntriesAndHelpBar) {
  test::QuizRig rig;
  rig.fe.key(keys::kPgDn).key(keys::kEnter);
  ListTable table = numbered(30);
  // Index 11 is entry 12, the one PgDn goes to. Its text is set directly, so the chooser gets all
  // 70 characters.
  table.entries[11].text = std::string(70, 'L');
  ListPosition pos;
  ASSERT_EQ(chooseFromList(rig.p(), table, " QUESTIONS ", 20, 30, pos), 12);
  const TextScreen& s = rig.screen();
  // Frame from (29, 5) to (51, 17): 11 rows of entries.
  EXPECT_EQ(s.ch(29, 5), 201);
  EXPECT_EQ(s.ch(51, 17), 188);
  EXPECT_EQ(s.attr(29, 5), 0x30);
  EXPECT_EQ(rig.text(35, 5, 11), " QUESTIONS ");
  // Entries 2 to 12; 12 highlighted on the bottom row, padded to width - 2 and cut.
  EXPECT_EQ(rig.text(30, 6, 21), "  Entry 2" + std::string(12, ' '));
  EXPECT_EQ(s.attr(30, 6), 0x70);
  EXPECT_EQ(s.attr(32, 6), 0x70);
  // Width 20 leaves 18 characters of text, in columns 32 to 49 after two blanks. The highlight
  // begins one cell before the text and ends with it, so columns 30 and 50 keep the plain colour.
  EXPECT_EQ(rig.text(30, 16, 21), "  " + std::string(18, 'L') + " ");
  EXPECT_EQ(s.attr(30, 16), 0x70);
  EXPECT_EQ(s.attr(31, 16), 0x4E);
  EXPECT_EQ(s.attr(49, 16), 0x4E);
  EXPECT_EQ(s.attr(50, 16), 0x70);
  // The mark is taken off again on return, so the caller's table comes back with no entry
  // highlighted.
  EXPECT_FALSE(table.entries[11].highlight);
  const std::string help1 = "Use Mouse, Arrow keys, End, Home, PgUp or PgDn keys to move.";
  // The 60 characters are centred in 78 cells, which leaves nine blanks on each side.
  EXPECT_EQ(rig.text(2, 24, 78), std::string(9, ' ') + help1 + std::string(9, ' '));
  EXPECT_EQ(s.attr(80, 25), 0x30);
  EXPECT_TRUE(rig.p().display.cursor.visible);
}

TEST(QuizListChooser, ALongEntryIsClippedToTheFrame) {
  test::QuizRig rig;
  rig.fe.key(keys::kEnter);
  ListTable table;
  table.add("first");
  table.add(std::string(70, 'W'));
  ListPosition pos;
  chooseFromList(rig.p(), table, "Files", 10, 2, pos);
  // Frame from (34, 5) to (46, 8): the entry stops inside the frame.
  EXPECT_EQ(rig.text(34, 7, 13), "\xBA  " + std::string(9, 'W') + "\xBA");
  // The table's own text is cut as well, from 70 characters to 60, apart from the nine that fit in
  // the frame.
  EXPECT_EQ(table.entries[1].text.size(), 60u);
}

TEST(QuizListChooser, AnEmptyListReturnsAtOnce) {
  test::QuizRig rig;
  ListTable table;
  ListPosition pos;
  // No key is queued, so a chooser that waited for one would end in Termination instead of
  // returning 0.
  EXPECT_EQ(chooseFromList(rig.p(), table, "Files", 10, 0, pos), 0);
  // Nor does it show entries the table does not hold.
  ListTable two = numbered(2);
  rig.fe.key(keys::kEnd).key(keys::kEnter);
  // The count says 9 but the table holds 2, so End stops at entry 2.
  EXPECT_EQ(chooseFromList(rig.p(), two, "Files", 10, 9, pos), 2);
}

}  // namespace
}  // namespace lp
