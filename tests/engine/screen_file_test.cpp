// The screen file: look-up by name, the run-length code, and files that are
// refused or damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/screens/screen_file.h"
#include "platform/bytes/byte_reader.h"

namespace lp {
namespace {

ScreenImage filledImage(uint8_t ch, uint8_t attr) {
  ScreenImage image{};
  for (size_t i = 0; i < image.size(); i += 2) {
    image[i] = ch;
    image[i + 1] = attr;
  }
  return image;
}

StoredScreen screenOf(const std::string& name, uint8_t ch, uint8_t attr) {
  return {name, packScreenImage(filledImage(ch, attr))};
}

TEST(ScreenFile, LookUpIgnoresLetterCaseAndTakesTheLaterOfTwoEqualNames) {
  const StoredScreen screens[] = {screenOf("Title", 'a', 0x1E), screenOf("same", 'b', 0x20),
                                  screenOf("SAME", 'c', 0x30)};
  const auto file = writeScreenFile(screens);
  const struct {
    const char* argument;
    uint8_t ch;
  } cases[] = {{",title", 'a'}, {"title", 'a'}, {"TITLE", 'a'}, {"x,TiTlE", 'a'}, {"Same", 'c'}};
  for (const auto& c : cases) {
    PackedScreen packed;
    ASSERT_EQ(findStoredScreen(file, requestedScreenName(c.argument), packed), ScreenFileStatus::Ok)
        << c.argument;
    ScreenImage image{};
    ASSERT_TRUE(decodeScreenImage(packed.bytes, packed.split, image));
    EXPECT_EQ(image[0], c.ch) << c.argument;
  }
  PackedScreen packed;
  EXPECT_EQ(findStoredScreen(file, "TITLES", packed), ScreenFileStatus::NotOnFile);
  EXPECT_EQ(findStoredScreen(file, "", packed), ScreenFileStatus::NotOnFile);
}

TEST(ScreenFile, RunsDecodeToTheCellsTheyStandFor) {
  // Ten runs of 200 attributes; characters with a 255 that stands for itself.
  std::vector<uint8_t> packed;
  for (int i = 0; i < 10; ++i) packed.insert(packed.end(), {255, 200, 0x1E});
  const auto split = static_cast<uint16_t>(packed.size());
  packed.insert(packed.end(), {'A', 255, 1,   255, 'B', 255, 255, ' ', 255, 255, ' ', 255, 255,
                               ' ', 255, 255, ' ', 255, 255, ' ', 255, 255, ' ', 255, 255, ' '});
  packed.insert(packed.end(), {255, 212, '.'});  // 3 + 7 * 255 + 212 = 2000
  ScreenImage image{};
  ASSERT_TRUE(decodeScreenImage(packed, split, image));
  EXPECT_EQ(image[1], 0x1E);
  EXPECT_EQ(image[3999], 0x1E);
  EXPECT_EQ(image[0], 'A');
  EXPECT_EQ(image[2], 255);
  EXPECT_EQ(image[4], 'B');
  EXPECT_EQ(image[6], ' ');
  EXPECT_EQ(image[3998], '.');

  // Packing writes every 255 as a run and gives the image back.
  ScreenImage drawn = filledImage(255, 255);
  drawn[20] = 'x';
  drawn[21] = 0x4F;
  const PackedScreen p = packScreenImage(drawn);
  EXPECT_EQ(std::vector<uint8_t>(p.bytes.begin(), p.bytes.begin() + 3),
            (std::vector<uint8_t>{255, 10, 255}));
  ScreenImage back{};
  ASSERT_TRUE(decodeScreenImage(p.bytes, p.split, back));
  EXPECT_EQ(back, drawn);
}

TEST(ScreenFile, StreamsOfTheWrongLengthAreRefused) {
  const struct {
    const char* what;
    std::vector<uint8_t> packed;
    uint16_t split;
  } cases[] = {
      {"short attributes", {255, 100, 7, 255, 200, 'x'}, 3},
      {"long characters",
       {255, 200, 7,   255, 200, 7,   255, 200, 7,   255, 200, 7,   255, 200, 7,   255,
        200, 7,   255, 200, 7,   255, 200, 7,   255, 200, 7,   255, 200, 7,   255, 200,
        'x', 255, 200, 'x', 255, 200, 'x', 255, 200, 'x', 255, 200, 'x', 255, 200, 'x',
        255, 200, 'x', 255, 200, 'x', 255, 200, 'x', 255, 200, 'x', 'y'},
       30},
      {"a run mark without its value", {255, 200}, 2},
      {"split past the data", {1, 2, 3}, 500},
      {"nothing", {}, 0},
  };
  for (const auto& c : cases) {
    ScreenImage image{};
    EXPECT_FALSE(decodeScreenImage(c.packed, c.split, image)) << c.what;
  }
}

TEST(ScreenFile, RefusedAndDamagedFilesAreReportedNotRead) {
  const StoredScreen screens[] = {screenOf("PIC", 'a', 0x07)};
  const auto good = writeScreenFile(screens);
  const uint32_t directory =
      static_cast<uint32_t>(good[4] | (good[5] << 8) | (good[6] << 16) | (good[7] << 24));
  auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
    auto f = good;
    for (size_t i = 0; i < bytes.size(); ++i) f[at + i] = bytes[i];
    return f;
  };
  const size_t entry = directory + 1;
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    ScreenFileStatus status;
  } cases[] = {
      {"the older signature", patched(0, {3, 'S', 'C', 'R'}), ScreenFileStatus::OldFormat},
      {"another signature", patched(0, {3, 'H', 4, 'P'}), ScreenFileStatus::NotScreenFile},
      {"three bytes", {3, 'S', 4}, ScreenFileStatus::NotScreenFile},
      {"no directory offset", {3, 'S', 4, 'R', 9}, ScreenFileStatus::Damaged},
      {"directory past the end", patched(4, {0xFF, 0xFF, 0, 0}), ScreenFileStatus::Damaged},
      {"count past the end", patched(directory, {2}), ScreenFileStatus::Damaged},
      {"count above 250", patched(directory, {251}), ScreenFileStatus::Damaged},
      {"image past the end", patched(entry + 21, {0xFF, 0xFF, 0xFF, 0x7F}),
       ScreenFileStatus::Damaged},
      {"image larger than 6000 bytes", patched(entry + 25, {0x71, 0x17}),
       ScreenFileStatus::Damaged},
      {"cut in the directory", std::vector<uint8_t>(good.begin(), good.end() - 3),
       ScreenFileStatus::Damaged},
  };
  for (const auto& c : cases) {
    PackedScreen packed;
    EXPECT_EQ(findStoredScreen(c.file, "PIC", packed), c.status) << c.what;
  }
  // An image cut short is read as far as it goes and fails to unpack.
  const auto shortImage = patched(entry + 25, {0xFF, 0x0F});
  PackedScreen packed;
  ASSERT_EQ(findStoredScreen(shortImage, "PIC", packed), ScreenFileStatus::Ok);
  ScreenImage image{};
  EXPECT_FALSE(decodeScreenImage(packed.bytes, packed.split, image));
}

}  // namespace
}  // namespace lp
