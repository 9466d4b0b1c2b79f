// The navigation items of a page-end wait: labels centred in their columns,
// hot letters, the highlight's steps and the mouse's hits; and the wait
// refused while output goes to a virtual screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/interpreter/interpreter.h"
#include "engine/pages/nav_items.h"
#include "tests/engine/engine_fixture.h"

namespace lp::test {
namespace {

TEST(PageNavItems, LabelsAreCentredInTwelveColumnsAndCut) {
  const struct {
    const char* label;
    const char* text;
  } cases[] = {
      {"Quit", "    Quit    "},
      {"Utilities", " Utilities  "},
      {"", "            "},
      {"Go", "     Go     "},
      {"Twelve chars", "Twelve chars"},
      {"Much longer than twelve", "Much longer "},
  };
  for (const auto& c : cases) EXPECT_EQ(centredLabel(c.label, 12), c.text) << c.label;
}

TEST(PageNavItems, HotLetterIsTheFirstCapitalWithinReach) {
  const struct {
    const char* text;
    size_t reach;
    int pos;
  } cases[] = {
      {"    Quit    ", 12, 4}, {"  press Enter", 12, 8}, {"next", 12, -1},
      {"  \x82More", 12, 3},   {"nexT", 4, 3},           {"nextX", 4, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(hotLetterPos(c.text, c.reach), c.pos) << c.text;
}

TEST(PageNavItems, LabelsWithoutCapitalsOrSharingOneChooseByTheirOwnRule) {
  EngineFixture f;
  f.settings.labelQuit = "quit";  // no capital: no hot letter
  f.settings.labelHelp = "Hop";
  f.settings.labelBack = "Hide";  // the same letter as Help: Help comes first
  const NavBar bar = buildNavBar(f.state, f.settings, "HP", BarStyle::Bottom);
  EXPECT_EQ(bar.item(kNavQuit).hotLetter, 0);
  EXPECT_EQ(itemWithHotLetter(bar, 'q'), 0);
  EXPECT_EQ(itemWithHotLetter(bar, 'h'), kNavHelp);
  EXPECT_EQ(itemWithHotLetter(bar, 'N'), kNavNext);
  EXPECT_EQ(itemWithHotLetter(bar, 'U'), 0) << "Utilities is not offered";
}

TEST(PageNavItems, MouseHitsTheItemsWhereTheyAreDrawn) {
  EngineFixture f;
  f.state.hyperButtons.resize(2);
  f.state.hyperButtons[0] = {10, 25, "Word"};  // over the bottom bar's row, after Quit
  f.state.hyperButtons[1] = {30, 5, "Lava"};
  f.state.hyperButtonCount = 2;
  const NavBar bottom = buildNavBar(f.state, f.settings, "H", BarStyle::Bottom);
  const struct {
    int col, row, item;
  } bottomCases[] = {
      {5, 25, kNavQuit}, {9, 25, kNavQuit}, {10, 25, 6},        {15, 25, 6}, {16, 25, kNavQuit},
      {17, 25, 0},       {20, 25, 0},       {46, 25, kNavHelp}, {47, 25, 0}, {29, 5, 0},
      {30, 5, 7},        {35, 5, 7},        {36, 5, 0},         {65, 24, 0},
  };
  for (const auto& c : bottomCases) {
    EXPECT_EQ(itemAt(bottom, c.col, c.row), c.item) << c.col << "," << c.row;
  }
  const NavBar side = buildNavBar(f.state, f.settings, "P", BarStyle::SideToolBar);
  const struct {
    int col, row, item;
  } sideCases[] = {
      {73, 4, kNavQuit},  {78, 6, kNavQuit},  {79, 6, 0},  {72, 5, 0}, {73, 7, 0},
      {75, 16, kNavBack}, {75, 21, kNavNext}, {75, 12, 0}, {74, 8, 0},
  };
  for (const auto& c : sideCases) {
    EXPECT_EQ(itemAt(side, c.col, c.row), c.item) << c.col << "," << c.row;
  }
}

TEST(PageNavItems, HighlightStepsWrapAndStayWhenAloneSkippingHiddenItems) {
  EngineFixture f;
  const NavBar alone = buildNavBar(f.state, f.settings, "Q", BarStyle::Bottom);
  EXPECT_EQ(alone.highlighted, kNavQuit);
  EXPECT_EQ(stepHighlight(alone, kNavQuit, +1), kNavQuit);
  EXPECT_EQ(stepHighlight(alone, kNavQuit, -1), kNavQuit);
  const NavBar pair = buildNavBar(f.state, f.settings, "P", BarStyle::Bottom);
  EXPECT_EQ(stepHighlight(pair, kNavNext, +1), kNavQuit);
  EXPECT_EQ(stepHighlight(pair, kNavQuit, -1), kNavNext);
  EXPECT_EQ(stepHighlight(pair, kNavQuit, +1), kNavBack);
}

TEST(PageNavItems, WaitIsRefusedOnAVirtualScreen) {
  EngineFixture f;
  f.fe.key(13);  // takes the message away
  f.state.virtualMode = true;
  f.p.display.activeSlot = 2;
  f.line("#WH");
  dispatchLine(f.ctx);
  EXPECT_TRUE(f.state.stopChapter);
  EXPECT_EQ(f.p.display.activeSlot, 0);
  EXPECT_FALSE(f.fe.inputLeft()) << "the message box took the key, not the bar";
  for (int col = 1; col <= kScreenCols; ++col) {
    EXPECT_EQ(f.p.display.physical.attr(col, 25), 0x07) << "no bar drawn, column " << col;
  }
}

}  // namespace
}  // namespace lp::test
