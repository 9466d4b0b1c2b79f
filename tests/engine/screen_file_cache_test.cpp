// The screen file is read once for the lesson's look-ups, and again when it
// changed on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/screens/screen_file.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scenario.h"

namespace lp::test {
namespace {

std::vector<uint8_t> fileOf(uint8_t titleChar) {
  ScreenImage image{};
  image.fill(titleChar);
  const StoredScreen screens[] = {{"TITLE", packScreenImage(image)},
                                  {"OTHER", packScreenImage(ScreenImage{})}};
  return writeScreenFile(screens);
}

struct CachedScreens : EngineFixture {
  TempDir dir;
  ScreenFileCache cache;

  CachedScreens() { p.files.drives['C'] = dir.dir(); }

  // The first cell's character of the screen TITLE as looked up now.
  int titleChar() {
    const auto packed = loadStoredScreen(p, cache, "C:PICS", "TITLE");
    if (!packed) return -1;
    ScreenImage image{};
    if (!decodeScreenImage(packed->bytes, packed->split, image)) return -2;
    return image[0];
  }
};

TEST(ScreenFileCache, LookUpsShareOneReadingAndAChangedFileIsReadAgain) {
  CachedScreens c;
  c.dir.write("PICS.SCR", fileOf('a'));
  EXPECT_EQ(c.titleChar(), 'a');
  ASSERT_TRUE(loadStoredScreen(c.p, c.cache, "C:PICS", "OTHER"));

  // Same size, written in place, its time put back: nothing tells it changed,
  // so the look-up shows that the file was not read again.
  const std::filesystem::path path = c.dir.path("PICS.SCR");
  const auto written = std::filesystem::last_write_time(path);
  c.dir.write("PICS.SCR", fileOf('b'));
  std::filesystem::last_write_time(path, written);
  EXPECT_EQ(c.titleChar(), 'a');

  // A new modification time, a new size, a file put in its place: each is read.
  std::filesystem::last_write_time(path, written + std::chrono::seconds(5));
  EXPECT_EQ(c.titleChar(), 'b');
  std::vector<uint8_t> longer = fileOf('c');
  longer.push_back(0);
  c.dir.write("PICS.SCR", longer);
  std::filesystem::last_write_time(path, written + std::chrono::seconds(5));
  EXPECT_EQ(c.titleChar(), 'c');
  c.dir.write("NEW.SCR", fileOf('d'));
  std::filesystem::rename(c.dir.path("NEW.SCR"), path);
  std::filesystem::last_write_time(path, written + std::chrono::seconds(5));
  EXPECT_EQ(c.titleChar(), 'd');

  // A file gone gives nothing (after its message); put back, it is read.
  std::filesystem::remove(path);
  c.fe.key(13);
  EXPECT_EQ(c.titleChar(), -1);
  c.dir.write("PICS.SCR", fileOf('e'));
  EXPECT_EQ(c.titleChar(), 'e');
}

}  // namespace
}  // namespace lp::test
