// The key reader over front-end events: keys, mouse codes, held buttons and
// release counters, time-outs and the user's break.
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/termination.h"
#include "tests/support/fake_front_end.h"

namespace lp {
namespace {

struct InputTest : ::testing::Test {
  Trace trace;
  test::FakeFrontEnd fe;
};

TEST_F(InputTest, MouseEventsBecomeKeyCodesAndButtonState) {
  fe.keys("a").move(keys::kMouseDown).move(keys::kMouseRight).moveTo(40, 12);
  fe.press(10, 5).release(10, 5).rightClick(70, 20).press(3, 3, MouseButton::Middle);
  Platform p(fe, trace);
  EXPECT_EQ(readKey(p), 'a');
  EXPECT_EQ(readKey(p), keys::kMouseDown);
  EXPECT_EQ(readKey(p), keys::kMouseRight);
  // The jump without a direction moves the pointer and gives no key.
  EXPECT_EQ(readKey(p), keys::kLeftButton);
  EXPECT_EQ(mouseButtons(p).col, 10);
  EXPECT_EQ(readKey(p), keys::kRightButton);
  EXPECT_EQ(mouseButtons(p).col, 70);
  EXPECT_EQ(mouseButtons(p).row, 20);
  // The middle button is held but sends no code.
  EXPECT_FALSE(keyPressed(p));
  EXPECT_TRUE(mouseButtons(p).middle);
}

// A click is one input: once its press is read as a key code, the button
// reads as let go and its release is counted nowhere, whenever it comes.
TEST_F(InputTest, APressReadAsAKeyCodeOwnsItsRelease) {
  fe.press(10, 5).waitMs(200).release(12, 6).click(20, 7).key('x').rightClick(30, 8);
  Platform p(fe, trace);
  EXPECT_EQ(readKey(p), keys::kLeftButton);
  EXPECT_FALSE(mouseButtons(p).left);
  // The owner of the press may wait for its release, and find the pointer there.
  awaitClickRelease(p);
  EXPECT_EQ(fe.clockMs, 200);
  EXPECT_EQ(mouseButtons(p).col, 12);
  EXPECT_EQ(takeReleaseCount(p, MouseButton::Left), 0);
  // Clicks taken in whole before their codes are read give their releases back.
  while (pumpInput(p, nowMs(p))) {
  }
  EXPECT_EQ(readKey(p), keys::kLeftButton);
  EXPECT_EQ(readKey(p), 'x');
  EXPECT_EQ(readKey(p), keys::kRightButton);
  EXPECT_EQ(takeReleaseCount(p, MouseButton::Left), 0);
  EXPECT_EQ(takeReleaseCount(p, MouseButton::Right), 0);
}

// A press whose code is dropped unread was never delivered: it is held, and
// its release counts.
TEST_F(InputTest, APressDroppedUnreadKeepsItsRelease) {
  fe.press(10, 5);
  Platform p(fe, trace);
  EXPECT_TRUE(keyPressed(p));
  flushKeys(p);
  EXPECT_TRUE(mouseButtons(p).left);
  fe.release(10, 5);
  EXPECT_FALSE(keyPressed(p));
  EXPECT_FALSE(mouseButtons(p).left);
  EXPECT_EQ(takeReleaseCount(p, MouseButton::Left), 1);
}

TEST_F(InputTest, WithoutAMouseOnlyKeysArrive) {
  fe.mouse = false;
  fe.move(keys::kMouseUp).click(5, 5).key('x');
  Platform p(fe, trace);
  EXPECT_EQ(readKey(p), 'x');
  EXPECT_FALSE(mouseButtons(p).left);
  EXPECT_EQ(takeReleaseCount(p, MouseButton::Left), 0);
}

TEST_F(InputTest, BreakEndsTheProgram) {
  fe.key('a').breakKey();
  Platform p(fe, trace);
  EXPECT_EQ(readKey(p), 'a');
  try {
    readKey(p);
    FAIL() << "no termination";
  } catch (const Termination& t) {
    EXPECT_EQ(t.kind, Termination::Kind::Break);
    EXPECT_EQ(t.exitCode, 255);
  }
}

TEST_F(InputTest, LookingAndTimedReadsDoNotWaitForLaterKeys) {
  fe.waitMs(500).key('k').key('l');
  Platform p(fe, trace);
  EXPECT_FALSE(keyPressed(p));
  EXPECT_EQ(fe.clockMs, 0);
  EXPECT_EQ(readKeyUntil(p, 200), std::nullopt);
  EXPECT_EQ(fe.clockMs, 200);
  EXPECT_EQ(readKeyUntil(p, 1000), 'k');
  EXPECT_EQ(fe.clockMs, 500);
  EXPECT_TRUE(keyPressed(p));
  flushKeys(p);
  EXPECT_EQ(fe.typeAheadFlushes, 1);
  EXPECT_THROW(readKey(p), Termination);  // the queue is empty: the fake ends the wait
}

TEST_F(InputTest, PlacedMouseStaysOnTheScreen) {
  Platform p(fe, trace);
  placeMouse(p, 30, 7);
  EXPECT_EQ(mouseButtons(p).col, 30);
  EXPECT_EQ(mouseButtons(p).row, 7);
  placeMouse(p, 200, -3);
  EXPECT_EQ(mouseButtons(p).col, 80);
  EXPECT_EQ(mouseButtons(p).row, 1);
}

}  // namespace
}  // namespace lp
