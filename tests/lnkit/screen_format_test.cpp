// The kit's text form of screen files: snapshot text and ANSI pictures in,
// the same bytes out again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/screens/screen_file.h"
#include "tools/lnkit/lesson_formats.h"
#include "tools/lnkit/screen_format.h"

namespace lp {
namespace {

// Turns text pictures into screen files and single screen images, then checks the cells, the dumps
// and the messages for bad text. A screen is 25 rows of 80 cells, and a cell is a character byte
// followed by its attribute byte, so the cell at row r and column c, counted from 0, starts at
// byte 2 * (80 * r + c). The text may hold ANSI lines or the snapshot form that the dump writes. A
// file that the builder would not reproduce exactly is dumped as raw bytes instead.
std::vector<uint8_t> built(const std::string& text) {
  std::string error;
  const auto bytes = buildScreenFile(text, error);
  EXPECT_TRUE(bytes) << error;
  return bytes.value_or(std::vector<uint8_t>{});
}

// Looks the screen up by name and unpacks it with the split found along with its bytes. The case
// of the name does not matter: "TITLE" finds the screen stored as "Title".
ScreenImage imageOf(const std::vector<uint8_t>& file, const std::string& name) {
  PackedScreen packed;
  ScreenImage image{};
  EXPECT_EQ(findStoredScreen(file, name, packed), ScreenFileStatus::Ok) << name;
  EXPECT_TRUE(decodeScreenImage(packed.bytes, packed.split, image)) << name;
  return image;
}

const std::string kPicture =
    "; lnkit screen-file\n"
    "name Title\n"
    "ansi 2\n"
    "\x1b[2J\x1b[1;33;44mHi \xdb\n"
    "\x1b[0m\xff\x1b[25;77HEnd\n"
    "name second\n"
    "ansi 1\n"
    "x\n";

TEST(ScreenFileText, AnsiPicturesBecomeScreensAndDumpBuildsTheSameBytes) {
  const auto file = built(kPicture);
  const ScreenImage title = imageOf(file, "TITLE");
  EXPECT_EQ(title[0], 'H');
  // Bold yellow is 8 + 6 = 14 in the low half of the attribute and blue is 1 in the high half,
  // which gives 0x1E.
  EXPECT_EQ(title[1], 0x1E);
  EXPECT_EQ(title[6], 0xDB);
  EXPECT_EQ(title[2 * 80], 0xFF);  // the second line
  EXPECT_EQ(title[2 * 80 + 1], 0x07);
  // The escape sequence counts from 1, so 25;77 is row 24, column 76 from 0, which is cell 1996.
  // "End" fills cells 1996 to 1998 and leaves the last cell of the screen alone.
  const size_t endCell = 24 * 80 + 76;
  EXPECT_EQ(title[2 * endCell], 'E');
  EXPECT_EQ(title[2 * (endCell + 2)], 'd');
  EXPECT_EQ(imageOf(file, "SECOND")[0], 'x');

  std::string error;
  const auto text = dumpScreenFile(file, error);
  ASSERT_TRUE(text) << error;
  EXPECT_NE(text->find("name Title\nscreen\n"), std::string::npos);
  EXPECT_NE(text->find("cursor 1 1 off\nend\nname second\n"), std::string::npos);
  EXPECT_EQ(built(*text), file);
  // Without the counts the pictures run to the next "name" line or the end.
  std::string uncounted = kPicture;
  for (const char* count : {"ansi 2\n", "ansi 1\n"})
    uncounted.replace(uncounted.find(count), std::string(count).size(), "ansi\n");
  EXPECT_EQ(built(uncounted), file);
  // The table of formats knows it by content and by extension.
  EXPECT_EQ(formatOfFile("X.BIN", file)->name, kScreenFileKind);
  EXPECT_EQ(formatToBuild("pics.scr", "")->name, kScreenFileKind);
}

TEST(ScreenFileText, AFileTheKitWouldWriteOtherwiseIsKeptAsRawBytes) {
  // One screen packed without runs (the kit would use them), with a gap before the directory.
  std::vector<uint8_t> file = {3, 'S', 4, 'R', 0, 0, 0, 0};
  // 2000, the number of cells on a screen, is 0x07D0 and is stored low byte first, as D0 07.
  file.push_back(static_cast<uint8_t>(2000 & 0xFF));
  file.push_back(static_cast<uint8_t>(2000 >> 8));
  file.insert(file.end(), 2000, 0x07);
  file.insert(file.end(), 2000, 'a');
  file.insert(file.end(), {0, 0});
  const auto directory = static_cast<uint32_t>(file.size());
  // The directory starts at 8 + 2 + 4000 + 2 = 4012, or 0x0FAC, so bytes 4 to 7 become AC 0F 00
  // 00. They are filled in here because the position is known only once the screen and the gap are
  // in place.
  for (int i = 0; i < 4; ++i)
    file[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(directory >> (8 * i));
  file.push_back(1);
  // The entry holds the length of the name at 0 and its characters from 1, the position 8 of the
  // packed screen at 21, and the size 4000 at 25 as A0 0F.
  std::vector<uint8_t> entry(27, 0);
  entry[0] = 1;
  entry[1] = 'A';
  entry[21] = 8;
  entry[25] = static_cast<uint8_t>(4000 & 0xFF);
  entry[26] = static_cast<uint8_t>(4000 >> 8);
  file.insert(file.end(), entry.begin(), entry.end());

  std::string error;
  const auto text = dumpScreenFile(file, error);
  ASSERT_TRUE(text) << error;
  EXPECT_TRUE(text->starts_with("; lnkit screen-file raw\n"));
  EXPECT_EQ(built(*text), file);
}

TEST(ScreenFileText, MistakesAreReportedWithTheirLine) {
  // A complete snapshot has 25 rows of 80 characters and 25 rows of 160 hexadecimal digits, two
  // for a cell's attribute. The case cut at 90 characters keeps "screen" with its newline, one
  // full row and two spaces: 7 + 81 + 2.
  const std::string rows(80, ' ');
  std::string screen = "screen\n";
  for (int i = 0; i < 25; ++i) screen += rows + "\n";
  screen += "attributes\n";
  for (int i = 0; i < 25; ++i) screen += std::string(160, '0') + "\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"; lnkit screen-file\nscreen\n", "line 2: expected \"name NAME\""},
      {"; lnkit screen-file\nname " + std::string(21, 'n') + "\n", "line 2: a screen name has"},
      {"; lnkit screen-file\nname A\nansi 3\nx\n", "line 3: \"ansi N\""},
      {"; lnkit screen-file\nname A\n" + screen + "cursor 1 1 off\nname B\n",
       "line 3: a screen ends with \"end\""},
      {"; lnkit screen-file\nname A\n" + screen.substr(0, 90) + "\n", "line 3: a screen is"},
      {"; lnkit screen-file raw\n0G\n", "line 2: not a hexadecimal byte"},
      {"; lnkit chapter plain\n", "line 1: a \"chapter\" text"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(buildScreenFile(c.text, error)) << c.error;
    EXPECT_TRUE(error.starts_with(c.error)) << error << " / " << c.error;
  }
}

TEST(ScreenImageText, OneScreenAsTheFourThousandBytesAVirtualScreenReads) {
  std::string error;
  const auto image = buildScreenImage(
      "; lnkit screen-image\n; a comment\nansi 1\n\x1b[2J\x1b[1;33;44mHi\x1b[25;79HZ\n", error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->size(), 4000u);
  EXPECT_EQ((*image)[0], 'H');
  EXPECT_EQ((*image)[1], 0x1E);
  EXPECT_EQ((*image)[3996], 'Z');  // column 79: the last cell would scroll the picture
  // Dumped as snapshot text and built back to the same bytes.
  const auto text = dumpScreenImage(*image, error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(text->rfind("; lnkit screen-image\nscreen\nHi ", 0), 0u);
  const auto again = buildScreenImage(*text, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(*again, *image);
  EXPECT_EQ(formatToBuild("PANEL.IMG", "")->name, kScreenImageKind);
  // With no extension on the name, the header line of the text decides; the call before had only
  // the extension to go by.
  EXPECT_EQ(formatToBuild("panel", *text)->name, kScreenImageKind);
  EXPECT_EQ(formatOfFile("PANEL.IMG", *image)->name, kScreenImageKind);

  const struct {
    std::string text;
    std::string error;
  } wrong[] = {
      {"; lnkit screen-file\nansi 1\nx\n", "a \"screen-file\" text, not a screen image"},
      {"ansi 1\nx\nansi 1\ny\n", "line 3: a screen image holds one screen"},
      {"screen\nonly this\n", "a screen is"},
      {"ansi 3\nx\n", "\"ansi N\" is followed by N lines"},
  };
  for (const auto& w : wrong) {
    std::string why;
    EXPECT_FALSE(buildScreenImage(w.text, why)) << w.text;
    EXPECT_NE(why.find(w.error), std::string::npos) << why;
  }
  const std::vector<uint8_t> shortFile(3999, 'x');
  EXPECT_FALSE(dumpScreenImage(shortFile, error));
  EXPECT_EQ(error, "a screen image is 4000 bytes, not 3999");
}

}  // namespace
}  // namespace lp
