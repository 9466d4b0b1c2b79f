// The error screen of a program's end: nothing for a normal end, the break
// screen, the run-time error screen, and the cleared screen it leaves.
#include <gtest/gtest.h>

#include "common/error_screen.h"
#include "tests/common/common_rig.h"

namespace lp {
namespace {

// Runs errorScreen on a fresh rig for each case and looks at two moments: lastScreen, the copy the
// fake front end kept while the box was up, and the display once the call has returned. An ending
// that shows the box waits for input, so a key is queued before the call.
constexpr uint8_t kBoxAttr = 0x4E;
constexpr uint8_t kStartAttr = 0x1F;

// TEXT stands centred between columns 1 and 80 on ROW.
void expectCentred(const TextScreen& s, int row, const std::string& text) {
  // "ABNORMAL EXIT" has 13 characters, so start is (80 - 13) / 2 = 33, counted from 0 in the row's
  // string, which is column 34.
  const size_t start = (80 - text.size()) / 2;
  EXPECT_EQ(test::rowText(s, row).substr(start, text.size()), text) << "row " << row;
}

TEST(ErrorScreen, NormalEndShowsNothing) {
  // Code 1 is a normal end only with a zero address; the next test gives it an address and expects
  // the error box.
  const struct {
    int code;
    uint16_t seg, ofs;
  } cases[] = {{0, 0, 0}, {1, 0, 0}};
  for (const auto& c : cases) {
    test::CommonRig rig;
    const TextScreen before = rig.p().display.physical;
    EXPECT_FALSE(errorScreen(rig.p(), c.code, c.seg, c.ofs, kStartAttr));
    EXPECT_EQ(rig.p().display.physical, before);
    EXPECT_TRUE(rig.traceLines().empty());
  }
}

TEST(ErrorScreen, ShowsTheErrorOrBreakThenClearsTheScreen) {
  const struct {
    int code;
    uint16_t seg, ofs;
    int lastRow;
    std::vector<std::pair<int, std::string>> rows;
  } cases[] = {
      {2,
       0,
       0,
       15,
       {{11, "ABNORMAL EXIT"},
        {12, "Critical Error #0002 at program location 0000:0000"},
        {14, "Error: 2, File not found"}}},
      {1,
       0x12AB,
       0x00CD,
       15,
       {{12, "Critical Error #0001 at program location 12AB:00CD"},
        {14, "Error: 1, Invalid function number"}}},
      {159, 0, 0, 15, {{14, "Error: 159, Unidentified/Unknown Error Condition"}}},
      {255, 0, 0, 13, {{11, "ABNORMAL EXIT"}, {12, "BREAK KEY PRESSED"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    test::CommonRig rig;
    Platform& p = rig.p();
    // Slot, cursor and attribute start away from the values expected at the end, so a call that
    // left them alone would fail.
    p.display.activeSlot = 3;
    p.display.physical.fill('#', 0x07);
    p.display.cursor.visible = false;
    p.display.cursor.shape = CursorShape::Block;
    p.display.textAttr = 0x70;
    rig.fe.key(keys::kEnter);

    EXPECT_TRUE(errorScreen(p, c.code, c.seg, c.ofs, kStartAttr));

    ASSERT_TRUE(rig.fe.lastScreen.has_value());
    const TextScreen& shown = *rig.fe.lastScreen;
    // In code page 437, 201 and 188 are the double frame's top left and bottom right corners.
    EXPECT_EQ(shown.ch(1, 10), 201);
    EXPECT_EQ(shown.ch(80, c.lastRow), 188);
    EXPECT_EQ(shown.attr(40, c.lastRow), kBoxAttr);
    // The filling must survive right below the box, which shows that the box ends at lastRow.
    EXPECT_EQ(shown.ch(40, c.lastRow + 1), '#');
    for (const auto& [row, text] : c.rows) expectCentred(shown, row, text);
    EXPECT_EQ(rig.traceLines(), std::vector<std::string>{"error " + std::to_string(c.code)});

    TextScreen cleared;
    cleared.fill(' ', kStartAttr);
    EXPECT_EQ(p.display.physical, cleared);
    EXPECT_EQ(p.display.activeSlot, 0);
    EXPECT_EQ(p.display.textAttr, kStartAttr);
    EXPECT_TRUE(p.display.cursor.visible);
    EXPECT_EQ(p.display.cursor.shape, CursorShape::Underline);
    EXPECT_TRUE(p.display.savedAreas.empty());
  }
}

}  // namespace
}  // namespace lp
