// The toolkit's pick list: keys, prefixes and hot letters, the mouse, what
// Esc does, drawing, scrolling and what comes back when it closes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/pick_list.h"
#include "tests/support/fake_front_end.h"

namespace lp {
namespace {

// Drives the pick list with scripted input: a test queues keys or clicks, calls runPickList, then
// checks the returned item number, the input left in the queue and the cells on the screen. Item
// numbers count from 1, and an empty optional means that nothing was chosen. Table-driven tests
// build a new Fixture for each case, so queued input and screen contents cannot leak into the next
// one. The front end and the trace are declared before the platform because its constructor takes
// both.
struct Fixture {
  test::FakeFrontEnd fe;
  Trace trace;
  Platform p{fe, trace};
};

// Both columns are inclusive and count from 1, so columns 12 to 16 give the five characters of
// "Alpha".
std::string rowText(const TextScreen& s, int row, int col1, int col2) {
  std::string out;
  for (int c = col1; c <= col2; ++c) out.push_back(static_cast<char>(s.ch(c, row)));
  return out;
}

// Other tests rely on this geometry: five characters, a margin column on each side and the frame
// make the box 9 wide, columns 10 to 18, and three items plus two frame lines fill rows 5 to 9.
PickListOptions threeItems() {
  PickListOptions o;
  o.items = {"Alpha", "Beta", "Gamma"};
  o.col = 10;
  o.row = 5;
  return o;
}

TEST(PickList, KeysMoveTheBarAndChoose) {
  using namespace keys;
  const struct {
    const char* what;
    std::vector<int> keys;
    // The bar's item before the first key, counted from 1; 9 is clamped to 3 in a list of three.
    int highlighted;
    std::optional<int> chosen;
  } cases[] = {
      {"Enter takes the first highlight", {kEnter}, 1, 1},
      {"the first highlight is the caller's", {kEnter}, 2, 2},
      {"Space moves on", {kSpace, kSpace, kEnter}, 1, 3},
      {"Space wraps after the last", {kSpace, kSpace, kSpace, kEnter}, 1, 1},
      {"Up wraps before the first", {kUp, kEnter}, 1, 3},
      {"Down and Right move on", {kDown, kRight, kEnter}, 1, 3},
      {"Left goes back", {kLeft, kEnter}, 2, 1},
      {"mouse movement moves like the arrows", {kMouseDown, kMouseDown, kMouseUp, kEnter}, 1, 2},
      {"Home and End", {kEnd, kEnter}, 1, 3},
      {"other keys are ignored", {'x', '2', kF1, kEnter}, 1, 1},
      {"a highlight out of range is clamped", {kEnter}, 9, 3},
  };
  for (const auto& c : cases) {
    Fixture f;
    // The whole script is queued before the list runs, so it has to end in a key that closes the
    // list.
    for (int k : c.keys) f.fe.key(k);
    PickListOptions o = threeItems();
    o.highlighted = c.highlighted;
    EXPECT_EQ(runPickList(f.p, o), c.chosen) << c.what;
    // An empty queue shows that ignored keys were taken too, and that nothing before the final
    // Enter closed the list.
    EXPECT_FALSE(f.fe.inputLeft()) << c.what;
  }
}

TEST(PickList, EscAndTheRightButtonLeaveOnlyWhereAllowed) {
  const struct {
    PickEscape escape;
    bool rightButton;
    std::optional<int> chosen;  // after Esc (or the right button) and then Enter
  } cases[] = {
      {PickEscape::Leave, false, std::nullopt}, {PickEscape::Leave, true, std::nullopt},
      {PickEscape::Ignore, false, 1},           {PickEscape::Ignore, true, 1},
      {PickEscape::ToLastItem, false, 3},       {PickEscape::ToLastItem, true, 3},
  };
  for (const auto& c : cases) {
    Fixture f;
    if (c.rightButton) {
      // This cell lies outside the box, so the right button has to act like Esc wherever the
      // pointer is.
      f.fe.rightClick(40, 20);
    } else {
      f.fe.key(keys::kEsc);
    }
    // Where Esc is ignored this Enter ends the list with item 1; after a move to the last item it
    // takes item 3.
    f.fe.key(keys::kEnter);
    PickListOptions o = threeItems();
    o.escape = c.escape;
    EXPECT_EQ(runPickList(f.p, o), c.chosen)
        << static_cast<int>(c.escape) << (c.rightButton ? " right button" : " Esc");
    // Leaving does not take the Enter that follows.
    EXPECT_EQ(f.fe.inputLeft(), !c.chosen.has_value());
  }
}

TEST(PickList, PrefixKeysAndHotLettersChooseAtOnce) {
  // The first capital is the hot letter, giving Z, T, M and Q. The small q of the first item
  // therefore does not compete with Quit, and either case of the key matches.
  const std::vector<std::string> menu = {" quiZzes ", " Tests ", " Mult-Choice ", " Quit "};
  const struct {
    PickPrefix prefix;
    int key;
    std::optional<int> chosen;  // nothing: the key was ignored and Enter took item 1
  } cases[] = {
      {PickPrefix::Digits, '3', 3},
      {PickPrefix::Digits, '5', std::nullopt},
      {PickPrefix::Letters, 'b', 2},
      {PickPrefix::Letters, 'D', 4},
      {PickPrefix::Letters, 'E', std::nullopt},
      {PickPrefix::FunctionKeys, keys::kF1 + 3, 4},
      {PickPrefix::FunctionKeys, '4', std::nullopt},
      {PickPrefix::HotLetter, 'z', 1},
      {PickPrefix::HotLetter, 'M', 3},
      {PickPrefix::HotLetter, 'q', 4},
      {PickPrefix::HotLetter, 'u', std::nullopt},  // only the first capital counts
      {PickPrefix::None, 'T', std::nullopt},
  };
  for (const auto& c : cases) {
    Fixture f;
    // A key that chooses at once leaves this Enter in the queue, while an ignored key lets Enter
    // take item 1.
    f.fe.key(c.key).key(keys::kEnter);
    PickListOptions o;
    o.items = menu;
    o.prefix = c.prefix;
    EXPECT_EQ(runPickList(f.p, o), c.chosen.value_or(1)) << c.key;
    // The item number alone cannot prove the 'z' case, because item 1 is also what Enter would
    // take; the Enter left over tells the two apart.
    EXPECT_EQ(f.fe.inputLeft(), c.chosen.has_value()) << c.key;
  }
}

TEST(PickList, PrefixStylesFollowTheNumberOfItems) {
  // The cases sit on the limits: style 1 goes from digits at 9 items to function keys at 10 and
  // letters at 11, and 27 items, one more than the alphabet has, get no prefix.
  const struct {
    int style, items;
    PickPrefix prefix;
  } cases[] = {
      {0, 5, PickPrefix::None},          {1, 9, PickPrefix::Digits},
      {1, 10, PickPrefix::FunctionKeys}, {1, 11, PickPrefix::Letters},
      {2, 11, PickPrefix::Letters},      {3, 10, PickPrefix::FunctionKeys},
      {3, 11, PickPrefix::Letters},      {4, 21, PickPrefix::HotLetter},
      {5, 3, PickPrefix::None},          {2, 27, PickPrefix::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pickPrefixFor(c.style, c.items), c.prefix) << c.style << " " << c.items;
  }
}

TEST(PickList, TheLeftButtonChoosesTheItemUnderThePointerOrTheHighlightedOne) {
  // The box's corner is (10, 5); with the frame and one margin column the
  // items start in column 12, row 6.
  const struct {
    int col, row;
    int chosen;
  } cases[] = {
      {12, 6, 1}, {16, 8, 3}, {12, 7, 2}, {40, 20, 2}, {11, 7, 2},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.fe.click(c.col, c.row);
    PickListOptions o = threeItems();
    // Starting on the middle item separates a hit from the fallback: (12, 6) gives 1 and (16, 8)
    // gives 3, while (40, 20), outside the box, gives the highlighted 2.
    o.highlighted = 2;
    EXPECT_EQ(runPickList(f.p, o), c.chosen) << c.col << "," << c.row;
  }
}

TEST(PickList, DrawsItemsBarHotLettersAndHeadingsAndPutsBackWhatItCovered) {
  Fixture f;
  Display& d = f.p.display;
  // The dots fill row 6, which the box covers with its blank row, so the final comparison fails if
  // that row is not put back.
  fastWrite(d, std::string(80, '.'), 1, 6, 0x1E);
  // A visible block cursor at a known place: the list must hide it while waiting and restore
  // position, visibility and shape.
  d.cursor = {5, 9, true, CursorShape::Block};
  const TextScreen before = d.physical;

  PickListOptions o;
  o.items = {" Tests ", " Quit "};
  o.col = 20;
  o.row = 4;
  o.heading1 = "MENU";
  o.prefix = PickPrefix::HotLetter;
  // With the frame in column 20, margins fill columns 21 to 23 and text starts in column 24; "
  // Tests ", the longest item, ends in column 30.
  o.marginCols = 3;
  o.frameStyle = 2;
  o.itemAttr = makeAttr(0, 3);
  o.barAttr = makeAttr(15, 4);
  o.frameAttr = makeAttr(1, 3);
  o.headingAttr = makeAttr(15, 3);
  o.prefixAttr = makeAttr(15, 3);
  o.highlighted = 2;

  f.fe.key(keys::kEnter);
  EXPECT_EQ(runPickList(f.p, o), 2);
  // The screen as the learner saw it is the last one presented while waiting.
  const TextScreen shown = *f.fe.lastScreen;
  const Cursor cursorShown = f.fe.lastCursor;

  // Box: frame at column 20, heading row 5, a blank row, items from row 7.
  EXPECT_EQ(shown.ch(20, 4), 201);
  EXPECT_EQ(shown.attr(20, 4), makeAttr(1, 3));
  EXPECT_EQ(rowText(shown, 7, 24, 30), " Tests ");
  EXPECT_EQ(shown.attr(24, 7), makeAttr(0, 3));
  EXPECT_EQ(shown.attr(25, 7), makeAttr(15, 3));  // hot letter T
  // " Quit " has six characters and is padded to the seven of the longest item, so the bar has an
  // even width.
  EXPECT_EQ(rowText(shown, 8, 24, 30), " Quit  ");
  EXPECT_EQ(shown.attr(24, 8), makeAttr(15, 4));  // the bar, hot letter included
  EXPECT_EQ(shown.attr(25, 8), makeAttr(15, 4));
  EXPECT_NE(rowText(shown, 5, 21, 33).find("MENU"), std::string::npos);
  EXPECT_FALSE(cursorShown.visible);

  // The list has returned by now, so the live screen must equal the copy made before it opened.
  EXPECT_EQ(d.physical, before);
  EXPECT_EQ(d.cursor, (Cursor{5, 9, true, CursorShape::Block}));
}

TEST(PickList, KeptOnScreenWhenAsked) {
  Fixture f;
  f.fe.key(keys::kEnter);
  PickListOptions o = threeItems();
  // Without this the covered cells would come back on return and "Alpha" would be gone from row 6.
  o.keepOnScreen = true;
  EXPECT_EQ(runPickList(f.p, o), 1);
  EXPECT_EQ(rowText(f.p.display.physical, 6, 12, 16), "Alpha");
}

TEST(PickList, LongListsScrollToTheHighlight) {
  Fixture f;
  PickListOptions o;
  for (int i = 1; i <= 50; ++i) o.items.push_back("Item " + std::to_string(i));
  o.col = 1;
  o.row = 1;
  // End scrolls until item 50 is on the bottom row; Up then moves the bar to 49 without scrolling,
  // since that item is already in view.
  f.fe.key(keys::kEnd).key(keys::kUp).key(keys::kEnter);
  EXPECT_EQ(runPickList(f.p, o), 49);
  const TextScreen& shown = *f.fe.lastScreen;
  // Twenty-three rows of items between the frame lines; the last one shows item 50.
  EXPECT_EQ(rowText(shown, 24, 3, 9), "Item 50");
  EXPECT_EQ(rowText(shown, 23, 3, 9), "Item 49");
  EXPECT_EQ(shown.attr(3, 23), o.barAttr);
  // Code 192 is the lower left corner of a single line; in row 25 it shows the box using the full
  // height of the screen.
  EXPECT_EQ(shown.ch(1, 25), 192);

  Fixture g;
  // A page is the 23 visible items, so PgDn goes from item 1 to 24.
  g.fe.key(keys::kPgDn).key(keys::kEnter);
  EXPECT_EQ(runPickList(g.p, o), 24);
}

TEST(PickList, CentredWhenNoCornerIsGivenAndKeptOnTheScreen) {
  const struct {
    // A zero centres the box on that axis alone: {0, 3} centres the column and keeps row 3. For
    // {78, 24} the last corner that fits is 80 - 11 + 1 = 70 and 25 - 4 + 1 = 22.
    int col, row;
    int boxCol, boxRow;
  } cases[] = {
      {0, 0, 35, 11},  // 11 wide, 4 high: (80 - 11) / 2 + 1, (25 - 4) / 2 + 1
      {0, 3, 35, 3},
      {78, 24, 70, 22},  // pushed back so the whole box shows
  };
  for (const auto& c : cases) {
    Fixture f;
    f.fe.key(keys::kEnter);
    PickListOptions o;
    o.items = {"one", "two"};
    o.itemWidth = 7;
    o.col = c.col;
    o.row = c.row;
    o.keepOnScreen = true;
    runPickList(f.p, o);
    // Code 218 is the upper left corner of a single line, so it marks where the box begins.
    EXPECT_EQ(f.p.display.physical.ch(c.boxCol, c.boxRow), 218) << c.col << "," << c.row;
    EXPECT_EQ(rowText(f.p.display.physical, c.boxRow + 1, c.boxCol + 2, c.boxCol + 4), "one");
  }
}

TEST(PickList, SideBySideItemsMoveByLines) {
  using namespace keys;
  const struct {
    std::vector<int> keys;
    int chosen;
  } cases[] = {
      {{kDown, kEnter}, 3},       {{kDown, kDown, kDown, kEnter}, 1}, {{kUp, kEnter}, 5},
      {{kRight, kUp, kEnter}, 4}, {{kSpace, kSpace, kEnter}, 3},
  };
  for (const auto& c : cases) {
    Fixture f;
    for (int k : c.keys) f.fe.key(k);
    PickListOptions o;
    o.items = {"a", "b", "c", "d", "e"};
    // The lines are 1 2, 3 4 and 5. Down goes 1, 3, 5 and wraps to 1. Right then Up starts from
    // item 2 and lands on 4, because the last line has no second item. Space still steps one item
    // at a time.
    o.itemsPerLine = 2;
    EXPECT_EQ(runPickList(f.p, o), c.chosen);
  }
}

TEST(PickList, ShadowFallsRightOrLeftAndNotOffTheScreen) {
  // threeItems: the box spans columns 10 to 18 and rows 5 to 9.
  const struct {
    const char* what;
    int frameStyle;
    bool shadowLeft;
    int col;
    // For a box in columns 10 to 18 the shadow is column 19 or column 9. In column 1 a left shadow
    // would need column 0, so none is drawn.
    int shadedCol;  // 0: no shadow column
    int clearCol;   // the column on the other side, left as it was
  } cases[] = {
      {"right", 6, false, 10, 19, 9},
      {"left", 7, true, 10, 9, 19},
      {"left, the box in column 1", 7, true, 1, 0, 10},
      {"no shadow style", 2, true, 10, 0, 9},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.fe.key(keys::kEnter);
    PickListOptions o = threeItems();
    o.col = c.col;
    o.frameStyle = c.frameStyle;
    o.shadowLeft = c.shadowLeft;
    o.keepOnScreen = true;
    // One attribute everywhere makes each shaded cell stand out: 0x08 is shadow, 0x1E is
    // untouched.
    clearScreen(f.p.display, 0x1E);
    runPickList(f.p, o);
    const TextScreen& s = f.p.display.out();
    if (c.shadedCol != 0) {
      EXPECT_EQ(s.attr(c.shadedCol, 7), 0x08) << c.what;
      EXPECT_EQ(s.attr(c.shadedCol, 10), 0x08) << c.what;  // the row below
      EXPECT_EQ(s.attr(c.shadedCol, 5), 0x1E) << c.what;   // not beside the top row
    }
    EXPECT_EQ(s.attr(c.clearCol, 7), 0x1E) << c.what;
    EXPECT_EQ(s.attr(c.clearCol, 10), 0x1E) << c.what;
  }
  // The covered area comes back whole, the shadow's cells included.
  Fixture f;
  f.fe.key(keys::kEnter);
  PickListOptions o = threeItems();
  o.frameStyle = 7;
  o.shadowLeft = true;
  clearScreen(f.p.display, 0x1E);
  const TextScreen before = f.p.display.out();
  runPickList(f.p, o);
  EXPECT_TRUE(f.p.display.out() == before);
}

TEST(PickList, AnEmptyListReturnsAtOnce) {
  Fixture f;
  // No key is queued, so the list has to return without waiting for input.
  EXPECT_EQ(runPickList(f.p, PickListOptions{}), std::nullopt);
}

}  // namespace
}  // namespace lp
