// A click is one input: the wait it ends is the only one it ends, whatever
// reads it (a message box, a menu, a button list) and however its release
// comes.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

TEST(LessonplayClick, TheReleaseOfAClickThatClosedAMessageDoesNotEndTheNextWait) {
  const char* const scripts[] = {"mouse:up click:5,5", "click:5,5", "rclick:70,3",
                                 "press:5,5 release", "press:5,5 wait:300 release"};
  for (const char* keys : scripts) {
    Lesson lesson;
    // The message box of the missing tune takes the click; "#D0" waits on.
    const RunResult r = lesson.play("#PNONE\n#D0\nAfter", keys);
    EXPECT_TRUE(traceHasLine(r, "message I cannot find the Music File NONE.MUS")) << keys;
    EXPECT_EQ(r.last().text(1, 1, 5), "     ") << keys;
    EXPECT_EQ(r.exitCode, 3) << keys;
  }
}

TEST(LessonplayClick, AClickAfterTheOneThatClosedAMessageEndsTheWait) {
  Lesson lesson;
  const RunResult r = lesson.play("#PNONE\n#D0\nAfter", "click:5,5 click:5,5");
  EXPECT_EQ(r.last().text(1, 1, 5), "After");
}

}  // namespace
}  // namespace lp::test
