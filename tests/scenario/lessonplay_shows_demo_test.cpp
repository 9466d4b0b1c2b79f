// The demo's chapter of screen shows and boxes, from its source, played headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "features/screen_shows/effect_pieces.h"
#include "tests/scenario/lessonplay_lesson.h"
#include "tools/lnkit/screen_format.h"

namespace lp::test {
namespace {

std::string demoSource(const std::string& name) {
  std::ifstream in(std::filesystem::path(LP_SOURCE_DIR) / "examples/demo" / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const Snapshot* snapshotWith(const RunResult& r, const std::string& text) {
  for (const Snapshot& s : r.snapshots) {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (s.row(row).find(text) != std::string::npos) return &s;
    }
  }
  return nullptr;
}

bool anySnapshotHas(const RunResult& r, const std::string& text) {
  return snapshotWith(r, text) != nullptr;
}

TEST(LessonplayShowsDemo, BoxesEveryEffectByNameSlidesAndParts) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", demoSource("SHOWS.chp"));
  std::string error;
  const auto panel = buildScreenImage(demoSource("PANEL.IMG.txt"), error);
  ASSERT_TRUE(panel) << error;
  lesson.dir.write("PANEL.IMG", *panel);
  // The pop-up, the first page's bar; a look at each effect's screen while
  // it waits a second (a key ends the wait); the dissolve's page; the page of
  // slides at its end; the raw screen image's page at its end.
  std::string keys = "snap Space snap \"n\"";
  for (int e = 1; e <= kScreenEffects; ++e) keys += " snap Space";
  keys += " snap \"n\" Space Space Space snap \"n\" Space Space Space snap";
  const RunResult r = lesson.run(keys);
  EXPECT_TRUE(anySnapshotHas(r, "A pop-up box with a shadow:"));
  EXPECT_TRUE(anySnapshotHas(r, "The pop-up has gone and the page under it is back."));
  for (int e = 1; e <= kScreenEffects; ++e) {
    EXPECT_TRUE(anySnapshotHas(r, screenEffectName(e))) << e;
    EXPECT_TRUE(anySnapshotHas(r, "Whole-screen effect " + std::to_string(e))) << e;
  }
  EXPECT_TRUE(anySnapshotHas(r, "every cell once, in any order"));
  const Snapshot* slides = snapshotWith(r, "Slides, parts of screens and scrolling");
  ASSERT_NE(slides, nullptr);
  // The word copied stays; the one moved leaves blanks.
  EXPECT_EQ(slides->text(32, 15, 9), "COPY     ");
  EXPECT_EQ(slides->text(50, 16, 4), "COPY");
  EXPECT_EQ(slides->text(50, 17, 4), "MOVE");
  // The panel read from its file has come back whole, part by part.
  const Snapshot& last = r.last();
  EXPECT_NE(last.row(2).find("A raw screen image and parts of a slot"), std::string::npos)
      << last.row(2);
  for (int row = 6; row <= 20; ++row) {
    for (int col = 6; col <= 75; ++col) {
      const size_t at = static_cast<size_t>(2 * ((row - 1) * kScreenCols + col - 1));
      ASSERT_EQ(last.ch(col, row), (*panel)[at]) << col << "," << row;
      ASSERT_EQ(last.attr(col, row), (*panel)[at + 1]) << col << "," << row;
    }
  }
  EXPECT_EQ(last.text(3, 23, 36), "That is the end of the screen shows.");
  EXPECT_FALSE(r.traceHas("message"));
}

}  // namespace
}  // namespace lp::test
