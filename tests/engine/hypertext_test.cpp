// Page files: the four-bit packing, the header and index and their damage,
// the page box, command pages, the help viewer and the hypertext look-up.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/hypertext/hypertext.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scenario.h"

namespace lp {
namespace {

PageCodeTable tableOf(std::string_view chars) {
  PageCodeTable t{};
  t.fill(' ');
  for (size_t i = 0; i < chars.size() && i < t.size(); ++i) t[i] = static_cast<uint8_t>(chars[i]);
  return t;
}

// Code 0 blank, 1 "e", 2 line end.
const PageCodeTable kTable = tableOf(" e\xEA");

TEST(PageFile, UnpackingFollowsTheCodesAndDropsTheUnfinishedLine) {
  const struct {
    const char* what;
    std::vector<uint8_t> packed;
    std::vector<std::string> lines;
  } cases[] = {
      {"escaped A, e, a line end", {0xF4, 0x11, 0x2F}, {"Ae"}},
      {"two lines, the second empty", {0x10, 0x22}, {"e ", ""}},
      {"an unfinished last line is lost", {0x12, 0x11}, {"e"}},
      {"an escaped line end ends the line", {0x1F, 0xEA, 0x11}, {"e"}},
      {"an escape cut off by the end", {0x12, 0xF4}, {"e"}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(unpackPage(c.packed, kTable), c.lines) << c.what;

  // A line holds at most 81 characters and a page at most 19 lines.
  std::vector<std::string> longLines(25, std::string(100, 'e'));
  const auto packed = packPage(longLines, kTable);
  const auto lines = unpackPage(packed, kTable);
  ASSERT_EQ(lines.size(), kMaxPageLines);
  EXPECT_EQ(lines[0], std::string(kPageLineChars, 'e'));
}

TEST(PageFile, PackingCostsThreeCodesForACharacterNotInTheTable) {
  const std::vector<std::string> lines = {"Ae e", "", "\x01\xFF"};
  const auto packed = packPage(lines, kTable);
  // A(15,4,1) e(1) blank(0) e(1) end(2) end(2) 1(15,0,1) 255(15,15,15) end(2), pad 15.
  EXPECT_EQ(packed, (std::vector<uint8_t>{0xF4, 0x11, 0x01, 0x22, 0xF0, 0x1F, 0xFF, 0x2F}));
  EXPECT_EQ(unpackPage(packed, kTable), lines);
}

std::vector<uint8_t> twoPageFile() {
  const std::vector<PageSource> pages = {{"Modem", {"A modem.", " ", " "}, 3, 20},
                                         {"MODEM", {"The later modem."}, 1, 16}};
  return writePageFile(pages, chooseCodeTable(pages), 15, 1);
}

TEST(PageFile, IndexLooksTitlesUpInCapitalsTheLaterWinning) {
  const auto bytes = twoPageFile();
  PageFile file;
  ASSERT_EQ(readPageFile(bytes, PageFileKind::Hypertext, file), PageFileStatus::Ok);
  EXPECT_EQ(file.textColour, 15);
  EXPECT_EQ(file.backColour, 1);
  EXPECT_EQ(findPageTitle(file, "modem"), 1);
  EXPECT_EQ(findPageTitle(file, "Modems"), -1);
  EXPECT_EQ(unpackPage(packedPage(bytes, file.index[0]), file.codeTable),
            (std::vector<std::string>{"A modem.", " ", " "}));
}

TEST(PageFile, RefusedAndDamagedFilesAreReportedNotRead) {
  const auto good = twoPageFile();
  const size_t index = good[21] | (good[22] << 8);
  auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
    auto f = good;
    for (size_t i = 0; i < bytes.size(); ++i) f[at + i] = bytes[i];
    return f;
  };
  using K = PageFileKind;
  using S = PageFileStatus;
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    K kind;
    S status;
  } cases[] = {
      {"older help", patched(0, {3, 'H', 'L', 'P'}), K::Help, S::OldFormat},
      {"older hypertext", patched(0, {3, 'H', 'Y', 'P'}), K::Hypertext, S::OldFormat},
      {"older hypertext read as help", patched(0, {3, 'H', 'Y', 'P'}), K::Help, S::NotPageFile},
      {"another signature", patched(0, {3, 'S', 4, 'R'}), K::Help, S::NotPageFile},
      {"two bytes", {3, 'H'}, K::Help, S::NotPageFile},
      {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 20), K::Help,
       S::Damaged},
      {"more than 1500 pages", patched(4, {0xDD, 0x05}), K::Help, S::Damaged},
      {"index past the end", patched(21, {0xFF, 0xFF, 0xFF, 0}), K::Help, S::Damaged},
      {"index cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), K::Help, S::Damaged},
      {"page past the end", patched(index + 31, {0xFF, 0xFF, 0, 0}), K::Help, S::Damaged},
      {"page larger than 2000 bytes", patched(index + 35, {0xD1, 0x07}), K::Help, S::Damaged},
      {"page running past the end", patched(index + 35, {0xD0, 0x07}), K::Help, S::Damaged},
      {"more than 19 lines", patched(index + 37, {20}), K::Help, S::Damaged},
      {"wider than 78 columns", patched(index + 38, {79}), K::Help, S::Damaged},
  };
  for (const auto& c : cases) {
    PageFile file;
    EXPECT_EQ(readPageFile(c.file, c.kind, file), c.status) << c.what;
  }
}

// The page box on the screen while it waits for its key.
struct PageBoxRig : test::EngineFixture {
  TextScreen shown(const std::vector<std::string>& lines, int count, int width) {
    p.display.physical.fill('.', 0x07);
    fe.key(keys::kEnter);
    showTextPage(ctx, lines, count, width, 14, 1);
    return fe.lastScreen.value_or(TextScreen{});
  }
};

TEST(PageBox, SizedByThePageWidthAndItsLastLineThatIsNotBlank) {
  PageBoxRig rig;
  // d = 1 (the two blank lines do not count): rows (24 - 1) / 2 = 11 to 13; columns
  // (78 - 20) / 2 = 29 to 29 + 20 + 3 = 52.
  const TextScreen s = rig.shown({"A modem.", " ", " "}, 3, 20);
  EXPECT_EQ(s.ch(29, 11), 201);
  EXPECT_EQ(s.ch(52, 11), 187);
  EXPECT_EQ(s.ch(29, 13), 200);
  EXPECT_EQ(s.ch(52, 13), 188);
  EXPECT_EQ(s.attr(29, 11), 0x1E);
  EXPECT_EQ(s.ch(31, 12), 'A');
  EXPECT_EQ(s.attr(31, 12), 0x1E);
  EXPECT_EQ(s.ch(29, 14), '.');
  EXPECT_EQ(s.ch(29, 10), '.');
  // The box is gone again after the key.
  EXPECT_EQ(rig.p.display.physical.ch(29, 11), '.');

  // A wide page starts at column 1 and stops at column 80; d counts up to the last text line.
  const TextScreen wide = rig.shown({"x", " ", "y"}, 3, 78);
  EXPECT_EQ(wide.ch(1, 10), 201);
  EXPECT_EQ(wide.ch(80, 10), 187);
  EXPECT_EQ(wide.ch(80, 14), 188);
  EXPECT_EQ(wide.ch(3, 13), 'y');
  // Lines beyond the page's line count are not shown.
  const TextScreen counted = rig.shown({"x", "y"}, 1, 10);
  EXPECT_EQ(counted.ch(36, 12), 'x');
  EXPECT_EQ(counted.ch(34, 13), 200);
}

TEST(PageBox, ACommandPageRunsItsLinesAndShowsNothing) {
  PageBoxRig rig;
  rig.p.display.physical.fill('.', 0x07);
  const std::vector<std::string> lines = {" #D2", "no command", " ", "x#D1"};
  showTextPage(rig.ctx, lines, 4, 20, 14, 1);
  // Both waits (in timer ticks), and no key awaited.
  EXPECT_GE(rig.fe.clockMs, 3000);
  EXPECT_LT(rig.fe.clockMs, 3200);
  EXPECT_EQ(rig.p.display.physical.ch(29, 11), '.');
}

TEST(HelpViewer, TopicsInAListThePageOfEachChoiceUntilEsc) {
  test::TempDir dir;
  // Command pages, so that the time they take tells which one ran.
  const std::vector<PageSource> pages = {{"Starting", {" #D1"}, 1, 4}, {"Leaving", {" #D5"}, 1, 4}};
  dir.write("HELP.hlp", writePageFile(pages, chooseCodeTable(pages), 15, 4));
  PageBoxRig rig;
  rig.fe.key(keys::kDown).key(keys::kEnter).waitMs(6000).key(keys::kEsc);
  rig.p.display.physical.fill('.', 0x07);
  showHelpFile(rig.ctx, dir.path("HELP"));
  EXPECT_EQ(rig.fe.clockMs, 6000);
  EXPECT_FALSE(rig.fe.inputLeft());
  EXPECT_EQ(rig.p.display.physical.ch(40, 12), '.');
}

TEST(HelpViewer, MissingRefusedAndUndefinedGiveTheirMessages) {
  test::TempDir dir;
  const std::vector<PageSource> pages = {{"Modem", {"A modem."}, 1, 8}};
  dir.write("WORDS.hyp", writePageFile(pages, chooseCodeTable(pages), 15, 4));
  dir.write("OLD.hyp", std::string("\x03HYP and more of the old kind"));
  dir.write("OLD.hlp", std::string("\x03HLP and more of the old kind"));
  dir.write("CUT.hyp", std::string("\x03H\x04P\x01"));
  const std::string words = dir.path("WORDS");
  const struct {
    std::string name;
    bool help;
    std::string message;
  } cases[] = {
      {dir.path("NONE"), true, dir.path("NONE") + ".hlp was not found."},
      {dir.path("OLD"), true, dir.path("OLD") + ".hlp is in the wrong format. Please convert."},
      {dir.path("OLD"), false, dir.path("OLD") + ".hyp is in the wrong format. Please convert."},
      {words, true, words + ".hlp was not found."},
      {dir.path("CUT"), false, dir.path("CUT") + ".hyp is damaged."},
      {words, false, "That word is not defined."},
  };
  for (const auto& c : cases) {
    PageBoxRig rig;
    rig.fe.key(keys::kEnter);  // the message box waits for a key
    if (c.help) {
      showHelpFile(rig.ctx, c.name);
    } else {
      lookUpHypertext(rig.ctx, c.name, "modems");
    }
    EXPECT_FALSE(rig.fe.inputLeft()) << c.message;
    const TextScreen shown = rig.fe.lastScreen.value_or(TextScreen{});
    std::string row;
    for (int col = 1; col <= kScreenCols; ++col) row += static_cast<char>(shown.ch(col, 19));
    EXPECT_NE(row.find(c.message.substr(c.message.size() - 20)), std::string::npos)
        << c.message << "\n"
        << row;
  }
  // The word found: its page waits for a key.
  PageBoxRig rig;
  rig.fe.key(keys::kEnter);
  lookUpHypertext(rig.ctx, words, "MODEM");
  EXPECT_EQ(rig.fe.lastScreen.value_or(TextScreen{}).ch(37, 12), 'A');
}

// The hypertext file is read once for the lesson's look-ups, and again when
// it changed on disk; its command pages' waits tell which version ran.
TEST(HelpViewer, LookUpsShareOneReadingAndAChangedFileIsReadAgain) {
  test::TempDir dir;
  const auto fileWaiting = [](char seconds) {
    const std::vector<PageSource> pages = {{"Modem", {std::string(" #D") + seconds}, 1, 8}};
    return writePageFile(pages, chooseCodeTable(pages), 15, 4);
  };
  const std::string words = dir.path("WORDS");
  const std::filesystem::path path = words + ".hyp";
  PageBoxRig rig;
  const auto lookUpTakes = [&] {
    const int64_t before = rig.fe.clockMs;
    lookUpHypertext(rig.ctx, words, "MODEM");
    return (rig.fe.clockMs - before + 500) / 1000;
  };
  dir.write("WORDS.hyp", fileWaiting('1'));
  EXPECT_EQ(lookUpTakes(), 1);
  // Same size, written in place, its time put back: not read again.
  const auto written = std::filesystem::last_write_time(path);
  dir.write("WORDS.hyp", fileWaiting('5'));
  std::filesystem::last_write_time(path, written);
  EXPECT_EQ(lookUpTakes(), 1);
  // A new modification time: read again.
  std::filesystem::last_write_time(path, written + std::chrono::seconds(5));
  EXPECT_EQ(lookUpTakes(), 5);
  // A file put in its place.
  dir.write("NEW.hyp", fileWaiting('3'));
  std::filesystem::rename(dir.path("NEW.hyp"), path);
  std::filesystem::last_write_time(path, written + std::chrono::seconds(5));
  EXPECT_EQ(lookUpTakes(), 3);
}

}  // namespace
}  // namespace lp
