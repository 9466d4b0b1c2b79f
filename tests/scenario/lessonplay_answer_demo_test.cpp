// The demo's chapters on questions and markers, scrambled as the build does,
// played from the typed answer through the button list and the jump menu to
// the chapter that the menu chains to.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/scenario/lessonplay_lesson.h"
#include "tools/lnkit/chapter_writer.h"

namespace lp::test {
namespace {

std::string demoSource(const std::string& name) {
  std::ifstream in(std::string(LP_SOURCE_DIR) + "/examples/demo/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool shows(const Snapshot& s, const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (s.row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// The two chapters, scrambled, behind a first chapter that chains to FIRST
// (the configuration names eight letters at most).
void writeDemoChapters(const Lesson& lesson, const std::string& first) {
  lesson.config();
  lesson.chapter("START.chp", "#JF," + first);
  for (const char* name : {"QUESTION.chp", "MARKERS.chp"}) {
    std::string error;
    const auto bytes = scrambleChapter(demoSource(name), ScrambleForm::Newer, error);
    ASSERT_TRUE(bytes) << name << ": " << error;
    lesson.dir.write(name, *bytes);
  }
}

TEST(LessonplayAnswerDemo, QuestionsChapterPlaysToTheChapterItChainsTo) {
  Lesson lesson;
  writeDemoChapters(lesson, "QUESTION");
  const RunResult r = lesson.run(R"("It is Paris" Enter snap Space "n" snap Space "c" snap Space )"
                                 R"(snap Down Down Down Enter snap)");
  ASSERT_EQ(r.snapshots.size(), 6u) << "exit " << r.exitCode;
  EXPECT_TRUE(shows(r.snapshots[0], "Right! Paris it is."));
  EXPECT_TRUE(shows(r.snapshots[1], "It does: the Seine flows through Paris."));
  EXPECT_TRUE(shows(r.snapshots[2], "Lyon and Marseille are the largest cities after Paris."));
  EXPECT_TRUE(shows(r.snapshots[3], "On to markers and the resume file"));
  EXPECT_TRUE(shows(r.snapshots[4], "This is the first page of the chapter on markers."));
  EXPECT_FALSE(r.traceHas("message"));
}

TEST(LessonplayAnswerDemo, MarkersChapterResumesAtThePageLeft) {
  Lesson lesson;
  writeDemoChapters(lesson, "MARKERS");
  // Next on the first page; on the second, Left twice from Next passes Back to Quit.
  const RunResult first = lesson.run("Enter Left Left Enter");
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(lesson.dir.read("MARKERS.RES"), "second\r\n");

  const RunResult second = lesson.run("snap Enter");
  ASSERT_EQ(second.snapshots.size(), 2u);
  EXPECT_TRUE(shows(second.snapshots[0], "Welcome back"));
  EXPECT_TRUE(shows(second.snapshots[1], "This is the second page."));
  EXPECT_FALSE(second.traceHas("message"));
}

}  // namespace
}  // namespace lp::test
