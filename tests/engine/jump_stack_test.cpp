// The jump-back stack: labels come back in reverse order, and a lesson that
// nests deeper than the stack holds keeps its innermost returns.
#include <gtest/gtest.h>

#include <string>

#include "engine/chapter_reader.h"
#include "engine/jumps/markers.h"
#include "tests/engine/engine_fixture.h"

namespace lp::test {
namespace {

// A chapter of "@Jgo" and the labels b1 to b12, each followed by a line
// that names it.
struct StackChapter : EngineFixture {
  StackChapter() {
    std::string text = "@Jgo\r\n";
    for (int i = 1; i <= 12; ++i) {
      text += "@Jb" + std::to_string(i) + "\r\nafter b" + std::to_string(i) + "\r\n";
    }
    state.chapter.bytes.assign(text.begin(), text.end());
    state.chapter.lines = ChapterLines(state.chapter.bytes);
    state.chapter.loaded = true;
    state.chapter.open = true;
  }
  // The line the run loop reads next.
  std::string nextLine() {
    readChapterLine(ctx);
    return state.currentLine;
  }
};

TEST(JumpStack, ReturnsComeBackInReverseOrderAndDeepNestingKeepsTheInnermost) {
  StackChapter c;
  for (int i = 1; i <= 12; ++i) {
    pushAndJump(c.ctx, "go,b" + std::to_string(i));
    EXPECT_EQ(c.nextLine(), "@Jb1");  // just after "@Jgo"
  }
  // Ten labels are held: b12 down to b3; b1 and b2 were given up.
  for (int i = 12; i >= 3; --i) {
    popAndJump(c.ctx);
    ASSERT_FALSE(c.state.stopChapter) << i;
    EXPECT_EQ(c.nextLine(), "after b" + std::to_string(i));
  }
  c.fe.key(13);  // for the message box
  popAndJump(c.ctx);
  EXPECT_TRUE(c.state.stopChapter);
  EXPECT_EQ(c.state.jumpBackDepth, 0);
}

}  // namespace
}  // namespace lp::test
