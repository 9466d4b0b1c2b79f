// Pictures of the screen: --png-dir writes one PNG for every snapshot of the
// dump, and lnkit shot draws a dump file's screens; both are the renderer's
// picture of the snapshot, dot for dot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/snapshot.h"
#include "platform/render/png_file.h"
#include "platform/render/screen_image.h"
#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// The picture the renderer makes of snapshot INDEX of the dump text.
std::vector<uint8_t> expectedPicture(const std::string& dump, size_t index) {
  const auto shots = lp::parseSnapshots(dump);
  EXPECT_GT(shots.size(), index);
  if (shots.size() <= index) return {};
  return renderScreen(shots[index].screen, shots[index].cursor);
}

void expectPicture(const std::string& path, const std::vector<uint8_t>& rgba) {
  const auto image = readPng(path);
  ASSERT_TRUE(image) << path;
  EXPECT_EQ(image->width, 720);
  EXPECT_EQ(image->height, 400);
  EXPECT_TRUE(image->rgba == rgba) << path << " differs from the renderer's picture";
}

TEST(LessonplayPictures, EverySnapshotAlsoAsAPngInTheFolder) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", "~1Yellow on blue~0 and plain\n#D0\n#C5,R5\nSecond\n#D0");
  const RunResult r = runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, "snap Enter",
                                 {"--png-dir", lesson.dir.path("pictures")});
  ASSERT_EQ(r.snapshots.size(), 2u);  // the snap and the last one
  const std::string dump = lesson.dir.read("dump.txt");
  expectPicture(lesson.dir.path("pictures/0001.png"), expectedPicture(dump, 0));
  expectPicture(lesson.dir.path("pictures/0002.png"), expectedPicture(dump, 1));
  EXPECT_FALSE(std::filesystem::exists(lesson.dir.path("pictures/0003.png")));
}

TEST(LessonplayPictures, LnkitShotDrawsEachScreenOfADump) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", "#T,Pictures\n\xC9\xCD\xCD\xBB box \xDB\xB1\n#D0");
  runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, "snap");
  const std::string dump = lesson.dir.read("dump.txt");
  const auto run = [&](const std::string& args) {
    return std::system((std::string(LP_LNKIT_BIN) + " shot " + args + " 2>/dev/null").c_str());
  };
  ASSERT_EQ(run(lesson.dir.path("dump.txt") + " " + lesson.dir.path("one.png")), 0);
  // Two screens in the dump: numbered pictures.
  expectPicture(lesson.dir.path("one-0001.png"), expectedPicture(dump, 0));
  expectPicture(lesson.dir.path("one-0002.png"), expectedPicture(dump, 1));
  lesson.dir.write("bad.txt", "screen\nnot a screen\n");
  EXPECT_NE(run(lesson.dir.path("bad.txt") + " " + lesson.dir.path("bad.png")), 0);
}

}  // namespace
}  // namespace lp::test
