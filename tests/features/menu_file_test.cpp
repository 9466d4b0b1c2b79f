// The menu file reader: every field in its place, counts and lengths from the
// file never trusted; and the pick list a menu becomes.
#include <gtest/gtest.h>

#include <vector>

#include "features/chapter_menu/chapter_menu.h"
#include "features/chapter_menu/menu_file.h"
#include "tools/lnkit/menu_format.h"

namespace lp {
namespace {

ChapterMenu fullMenu(int entries) {
  ChapterMenu m;
  m.entryCount = static_cast<uint8_t>(entries);
  m.menuTitle = "Title";
  m.heading1 = "One";
  m.heading2 = "Two";
  uint8_t v = 1;
  for (uint8_t* f : {&m.menuTitleFg, &m.menuTitleBg, &m.backgroundBg, &m.backgroundFg,
                     &m.backgroundChar, &m.barFg, &m.barBg, &m.itemFg, &m.itemBg, &m.frameFg,
                     &m.boxStyle, &m.itemsPerLine, &m.prefixStyle, &m.menuLeft, &m.menuTop})
    *f = v++;
  m.exitItem = "Out";
  for (int k = 0; k < entries; ++k)
    m.entries[static_cast<size_t>(k)] = {"Text " + std::to_string(k + 1),
                                         "CHAP" + std::to_string(k + 1)};
  return m;
}

TEST(MenuFile, ReadsEveryFieldAtItsOffset) {
  const std::vector<uint8_t> bytes = buildMenuFile(fullMenu(20));
  ASSERT_EQ(bytes.size(), menuFileBytes(20));
  EXPECT_EQ(bytes[128], 1);                 // menuTitleFg
  EXPECT_EQ(bytes[142], 15);                // menuTop
  EXPECT_EQ(bytes[172 + 38 * 19 + 29], 6);  // the last chapter name's length
  const MenuParse parse = parseMenuFile(bytes);
  ASSERT_EQ(parse.status, MenuStatus::Ok);
  const ChapterMenu& m = parse.menu;
  EXPECT_EQ(m.entryCount, 20);
  EXPECT_EQ(m.menuTitle, "Title");
  EXPECT_EQ(m.heading2, "Two");
  EXPECT_EQ(m.backgroundBg, 3);
  EXPECT_EQ(m.backgroundChar, 5);
  EXPECT_EQ(m.frameFg, 10);
  EXPECT_EQ(m.prefixStyle, 13);
  EXPECT_EQ(m.menuLeft, 14);
  EXPECT_EQ(m.exitItem, "Out");
  EXPECT_EQ(m.entries[0].itemText, "Text 1");
  EXPECT_EQ(m.entries[19].chapterName, "CHAP20");
}

TEST(MenuFile, EntriesAfterTheCountStayEmpty) {
  std::vector<uint8_t> bytes = buildMenuFile(fullMenu(5));
  bytes[4] = 3;  // two entries' bytes beyond the count
  const MenuParse parse = parseMenuFile(bytes);
  ASSERT_EQ(parse.status, MenuStatus::Ok);
  EXPECT_EQ(parse.menu.entries[2].chapterName, "CHAP3");
  EXPECT_TRUE(parse.menu.entries[3].itemText.empty());
  EXPECT_TRUE(parse.menu.entries[3].chapterName.empty());
}

TEST(MenuFile, DamagedFilesAreRefusedByWhatIsWrong) {
  const std::vector<uint8_t> good = buildMenuFile(fullMenu(3));
  const auto with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> b = good;
    b[at] = value;
    return b;
  };
  std::vector<uint8_t> cut = good;
  cut.resize(menuFileBytes(3) - 1);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    MenuStatus status;
  } cases[] = {
      {"empty", {}, MenuStatus::NotMenuFile},
      {"three bytes of the signature", {0x03, 0x4D, 0x04}, MenuStatus::NotMenuFile},
      {"the signature alone", {0x03, 0x4D, 0x04, 0x55}, MenuStatus::TooShort},
      {"older signature", with(2, 'N'), MenuStatus::OldFormat},
      {"older signature, short", {0x03, 'M', 'N', 'U'}, MenuStatus::OldFormat},
      {"other signature", with(0, 0x04), MenuStatus::NotMenuFile},
      {"no entries", with(4, 0), MenuStatus::BadEntryCount},
      {"21 entries", with(4, 21), MenuStatus::BadEntryCount},
      {"255 entries", with(4, 255), MenuStatus::BadEntryCount},
      {"a count beyond the entries there", with(4, 4), MenuStatus::TooShort},
      {"last entry cut", cut, MenuStatus::TooShort},
  };
  for (const auto& c : cases) EXPECT_EQ(parseMenuFile(c.bytes).status, c.status) << c.what;
}

TEST(MenuFile, LengthBytesBeyondTheirFieldsAreCut) {
  std::vector<uint8_t> bytes = buildMenuFile(fullMenu(1));
  bytes[5] = 255;    // title
  bytes[143] = 29;   // exit item: one over its 28
  bytes[201] = 200;  // chapter name
  const MenuParse parse = parseMenuFile(bytes);
  ASSERT_EQ(parse.status, MenuStatus::Ok);
  EXPECT_EQ(parse.menu.menuTitle.size(), kMenuTitleChars);
  EXPECT_EQ(parse.menu.exitItem.size(), kMenuItemChars);
  EXPECT_EQ(parse.menu.entries[0].chapterName.size(), kMenuChapterChars);
}

TEST(ChapterMenuPickList, SettingsOfTheMenuBecomeThoseOfTheList) {
  ChapterMenu m = fullMenu(9);
  m.prefixStyle = 1;
  m.boxStyle = 8;
  m.itemsPerLine = 0;
  const PickListOptions o = chapterMenuPickList(m, true, 40);
  ASSERT_EQ(o.items.size(), 10u);
  EXPECT_EQ(o.items.back(), "Out");
  EXPECT_EQ(o.highlighted, 10);  // held to the items there are
  EXPECT_EQ(o.itemsPerLine, 1);
  EXPECT_EQ(o.prefix, PickPrefix::FunctionKeys);
  EXPECT_EQ(o.frameStyle, 8);
  EXPECT_TRUE(o.shadowLeft);
  EXPECT_EQ(o.marginCols, 3);
  EXPECT_EQ(o.escape, PickEscape::ToLastItem);
  EXPECT_EQ(o.itemAttr, makeAttr(m.itemFg, m.itemBg));
  EXPECT_EQ(o.barAttr, makeAttr(m.barFg, m.barBg));
  EXPECT_EQ(o.frameAttr, makeAttr(m.frameFg, m.itemBg));
  EXPECT_EQ(o.prefixAttr, makeAttr(m.frameFg, m.itemBg));
  EXPECT_EQ(o.headingAttr, makeAttr(m.barFg, m.itemBg));
  EXPECT_EQ(o.col, m.menuLeft);
  EXPECT_EQ(o.row, m.menuTop);
}

}  // namespace
}  // namespace lp
