// The demo's chapter of screen shows and boxes, from its source, played headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "features/screen_shows/effect_pieces.h"
#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

std::string demoChapter() {
  std::ifstream in(std::filesystem::path(LP_SOURCE_DIR) / "examples/demo/SHOWS.chp",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool anySnapshotHas(const RunResult& r, const std::string& text) {
  for (const Snapshot& s : r.snapshots) {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (s.row(row).find(text) != std::string::npos) return true;
    }
  }
  return false;
}

TEST(LessonplayShowsDemo, BoxesEveryEffectByNameSlidesAndParts) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", demoChapter());
  // The pop-up, the first page's bar; a look at each effect's screen while
  // it waits a second (a key ends the wait); the dissolve's page; the last page at its bar.
  std::string keys = "snap Space snap \"n\"";
  for (int e = 1; e <= kScreenEffects; ++e) keys += " snap Space";
  keys += " snap \"n\" Space Space Space snap";
  const RunResult r = lesson.run(keys);
  EXPECT_TRUE(anySnapshotHas(r, "A pop-up box with a shadow:"));
  EXPECT_TRUE(anySnapshotHas(r, "The pop-up has gone and the page under it is back."));
  for (int e = 1; e <= kScreenEffects; ++e) {
    EXPECT_TRUE(anySnapshotHas(r, screenEffectName(e))) << e;
    EXPECT_TRUE(anySnapshotHas(r, "Whole-screen effect " + std::to_string(e))) << e;
  }
  EXPECT_TRUE(anySnapshotHas(r, "every cell once, in any order"));
  const Snapshot& last = r.last();
  EXPECT_NE(last.row(2).find("Slides, parts of screens and scrolling"), std::string::npos)
      << last.row(2);
  // The word copied stays; the one moved leaves blanks.
  EXPECT_EQ(last.text(32, 15, 9), "COPY     ");
  EXPECT_EQ(last.text(50, 16, 4), "COPY");
  EXPECT_EQ(last.text(50, 17, 4), "MOVE");
  EXPECT_FALSE(r.traceHas("message"));
}

}  // namespace
}  // namespace lp::test
