// The quiz player's wait in pauses of 100 ms: how long it lasts, and what
// ends it and is swallowed.
#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "quiz/screen/key_or_timeout.h"
#include "tests/quiz/quiz_rig.h"

namespace lp {
namespace {

TEST(QuizKeyOrTimeout, LastsOnePauseLessThanItsHundreds) {
  const struct {
    int timeoutMs;
    int64_t endMs;
  } cases[] = {{60000, 59900}, {10000, 9900}, {250, 100}, {199, 0}, {0, 0}, {-500, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeoutMs);
    test::QuizRig rig;
    waitForKeyOrTimeout(rig.p(), c.timeoutMs);
    EXPECT_EQ(rig.fe.clockMs, c.endMs);
  }
}

TEST(QuizKeyOrTimeout, AKeyEndsItAtTheEndOfItsPauseAndIsSwallowed) {
  const struct {
    const char* what;
    bool typedAhead;
    int64_t keyAtMs;
    int64_t endMs;
  } cases[] = {
      {"a key typed ahead", true, 0, 100},
      {"a key during the third pause", false, 250, 300},
      {"a key just at a pause's end", false, 400, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::QuizRig rig;
    if (c.typedAhead) {
      rig.p().input.keys.push_back({KeyPress::Kind::Typed, 'a'});
    } else {
      rig.fe.waitMs(c.keyAtMs).key('a');
    }
    rig.fe.waitMs(100000).key('z');
    waitForKeyOrTimeout(rig.p(), 60000);
    EXPECT_EQ(rig.fe.clockMs, c.endMs);
    EXPECT_EQ(readKey(rig.p()), 'z');
  }
}

TEST(QuizKeyOrTimeout, MouseMovementGoesOnButAButtonEndsIt) {
  test::QuizRig rig;
  rig.fe.waitMs(150).move(keys::kMouseDown).waitMs(1000).click(5, 5);
  rig.fe.waitMs(100000).key('z');
  waitForKeyOrTimeout(rig.p(), 60000);
  EXPECT_EQ(rig.fe.clockMs, 1200);
  // The click's button code went with the wait.
  EXPECT_EQ(readKey(rig.p()), 'z');
}

TEST(QuizKeyOrTimeout, TheReleaseOfTheClickThatLedHereDoesNotEndIt) {
  test::QuizRig rig;
  // The press chose a menu item before the wait; its release comes during it.
  rig.fe.press(5, 5);
  EXPECT_EQ(readKey(rig.p()), keys::kLeftButton);
  rig.fe.waitMs(50).release(5, 5).waitMs(500).click(6, 6);
  rig.fe.waitMs(100000).key('z');
  waitForKeyOrTimeout(rig.p(), 60000);
  EXPECT_EQ(rig.fe.clockMs, 600);  // ended by the second click, at the end of its pause
  EXPECT_EQ(readKey(rig.p()), 'z');
}

TEST(QuizKeyOrTimeout, AButtonStillHeldWhenItEndedOneWaitDoesNotEndTheNext) {
  test::QuizRig rig;
  rig.fe.waitMs(150).press(5, 5).waitMs(1000).release(5, 5).waitMs(1000).key('a');
  waitForKeyOrTimeout(rig.p(), 60000);
  EXPECT_EQ(rig.fe.clockMs, 200);
  waitForKeyOrTimeout(rig.p(), 60000);
  EXPECT_EQ(rig.fe.clockMs, 2200);  // the key, not the press or its release
}

TEST(QuizKeyOrTimeout, WithoutAMouseAClickIsNotHeard) {
  test::QuizRig rig(false);
  rig.fe.waitMs(150).click(5, 5);
  waitForKeyOrTimeout(rig.p(), 1000);
  EXPECT_EQ(rig.fe.clockMs, 900);
}

}  // namespace
}  // namespace lp
