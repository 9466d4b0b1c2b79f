// The message box: its box and centred text, what closes it, and the screen
// left as it was.
#include <gtest/gtest.h>

#include "common/message_box.h"
#include "tests/common/common_rig.h"

namespace lp {
namespace {

// Runs showMessage with scripted input and compares three screens: the one before the call, the
// one the front end last showed while the box waited, and the one left afterwards. Input has to be
// queued before the call, since the box does not return until something closes it. Keys left in
// the queue then show how much the box consumed.
constexpr uint8_t kBoxAttr = 0x4E;  // yellow on red

void paintBackground(Platform& p) {
  // Neighbouring cells get different letters, so a row restored one place off would not compare
  // equal.
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col)
      p.display.physical.put(col, row, static_cast<uint8_t>('a' + (col + row) % 26), 0x17);
  p.display.cursor = Cursor{12, 7, true, CursorShape::Block};
}

TEST(MessageBox, DrawsTheBoxWaitsAndRestores) {
  const struct {
    std::string text;
    // One-based column of the first character, (80 - length) / 2 + 1 with whole division: 12
    // characters give 34 + 1 = 35, none give 41, and 79 give 1. Text longer than the row also
    // starts at 1.
    int startCol;
  } cases[] = {
      {"File missing", 35},
      {"", 41},
      {std::string(50, 'A') + std::string(50, 'B'), 1},
      {std::string(79, 'x'), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    test::CommonRig rig;
    Platform& p = rig.p();
    paintBackground(p);
    const TextScreen before = p.display.physical;
    rig.fe.key('q');

    showMessage(p, c.text);

    ASSERT_TRUE(rig.fe.lastScreen.has_value());
    // This is the frame with the box still up; p.display.physical has its old contents back by
    // now.
    const TextScreen& shown = *rig.fe.lastScreen;
    EXPECT_FALSE(rig.fe.lastCursor.visible);
    EXPECT_EQ(shown.ch(1, 18), 201);  // double-line corners and edges
    EXPECT_EQ(shown.ch(80, 18), 187);
    EXPECT_EQ(shown.ch(1, 20), 200);
    EXPECT_EQ(shown.ch(80, 20), 188);
    EXPECT_EQ(shown.ch(40, 18), 205);
    EXPECT_EQ(shown.ch(40, 20), 205);
    for (int col = 1; col <= 80; ++col) {
      EXPECT_EQ(shown.attr(col, 18), kBoxAttr);
      EXPECT_EQ(shown.attr(col, 19), kBoxAttr);
      EXPECT_EQ(shown.attr(col, 20), kBoxAttr);
    }
    // Text beyond 80 columns is cut, so the 100-character case shows 50 A's and 30 B's.
    const std::string visible = c.text.substr(0, 80);
    const std::string row19 = test::rowText(shown, 19);
    EXPECT_EQ(row19.substr(static_cast<size_t>(c.startCol - 1), visible.size()), visible);
    if (c.startCol > 1) {
      EXPECT_EQ(row19.front(), '\xBA');  // the border stays when the text fits inside
      EXPECT_EQ(row19[static_cast<size_t>(c.startCol - 2)], ' ');
    }
    EXPECT_EQ(test::rowText(shown, 17), test::rowText(before, 17));
    EXPECT_EQ(test::rowText(shown, 21), test::rowText(before, 21));

    EXPECT_EQ(p.display.physical, before);
    // Position and shape come back, but the cursor stays hidden although it was visible before the
    // call.
    EXPECT_EQ(p.display.cursor, (Cursor{12, 7, false, CursorShape::Block}));
    EXPECT_TRUE(p.display.savedAreas.empty());
    EXPECT_EQ(rig.traceLines(), std::vector<std::string>{"message " + c.text});
  }
}

TEST(MessageBox, MouseMovementDoesNotCloseItButAButtonOrKeyDoes) {
  enum class Closer { LeftClick, RightClick, Key };
  for (const Closer closer : {Closer::LeftClick, Closer::RightClick, Closer::Key}) {
    SCOPED_TRACE(static_cast<int>(closer));
    test::CommonRig rig;
    // If a movement closed the box, the Esc of the key case would still be waiting and readKey
    // would return it instead of 'z'. If the closer failed to end the wait, the box would swallow
    // 'z' itself.
    rig.fe.move(keys::kMouseDown).move(keys::kMouseRight).move(keys::kMouseUp);
    if (closer == Closer::LeftClick) rig.fe.click(30, 10);
    if (closer == Closer::RightClick) rig.fe.rightClick(30, 10);
    if (closer == Closer::Key) rig.fe.key(keys::kEsc);
    rig.fe.key('z');

    showMessage(rig.p(), "Wait");
    EXPECT_EQ(readKey(rig.p()), 'z');
  }
}

TEST(MessageBox, FullStackOfSavedAreasStillRestoresTheRows) {
  test::CommonRig rig;
  Platform& p = rig.p();
  paintBackground(p);
  // With the stack already at its limit, the box must restore its rows without leaving the stack
  // longer or shorter.
  p.display.savedAreas.resize(kMaxSavedAreas);
  const TextScreen before = p.display.physical;
  rig.fe.key(keys::kEnter);

  showMessage(p, "Deep");

  EXPECT_EQ(p.display.physical, before);
  EXPECT_EQ(p.display.savedAreas.size(), static_cast<size_t>(kMaxSavedAreas));
}

}  // namespace
}  // namespace lp
