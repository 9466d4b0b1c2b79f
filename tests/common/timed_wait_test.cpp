// The timed wait on the fake clock: time-out, keys, buttons and mouse
// movement; and the signal tones' traces and lengths.
#include <gtest/gtest.h>

#include "common/timed_wait.h"
#include "platform/clock.h"
#include "tests/common/common_rig.h"

namespace lp {
namespace {

// Scripted waits and input move a fake clock, so the tests can state to the millisecond when
// waitTimed returns. A final 'z' read by readKey shows that the wait consumed the input that ended
// it and nothing after that. The signal tones are checked on the same clock, along with their
// traces.
TEST(TimedWait, EndsJustAfterItsTimeWithoutInput) {
  test::CommonRig rig;
  waitTimed(rig.p(), 1000);
  // Counted in 18.2 Hz ticks: the first tick past one second.
  EXPECT_GT(rig.fe.clockMs, 1000);
  // A tick lasts about 55 ms, so the overrun stays within one tick.
  EXPECT_LT(rig.fe.clockMs, 1000 + 56);
  // Converts ticks to milliseconds in whole numbers: 18 ticks give 989, still too early, and 19
  // give 1043.
  EXPECT_GT(tickCount(rig.p()) * 10000 / 182, 1000u);
}

TEST(TimedWait, AKeyEndsItAtOnceAndIsDropped) {
  test::CommonRig rig;
  // The movement comes at 100 ms and the key at 300 ms; a return at 300 shows that the movement
  // was ignored.
  rig.fe.waitMs(100).move(keys::kMouseDown).waitMs(200).key('a');
  rig.fe.waitMs(5000).key('z');

  waitTimed(rig.p(), 1000);

  EXPECT_EQ(rig.fe.clockMs, 300);
  EXPECT_EQ(readKey(rig.p()), 'z');
}

TEST(TimedWait, KeyTypedAheadEndsItAtOnce) {
  test::CommonRig rig;
  // Placed straight in the key queue, as if pressed before the wait began. The clock must then
  // stay at 0, so earlier keys count and are not flushed first.
  rig.p().input.keys.push_back({KeyPress::Kind::Typed, 'a'});
  rig.fe.waitMs(5000).key('z');
  waitTimed(rig.p(), 1000);
  EXPECT_EQ(rig.fe.clockMs, 0);
  EXPECT_EQ(readKey(rig.p()), 'z');
}

TEST(TimedWait, NoTimeLimitForZeroOrLess) {
  for (const int32_t ms : {0, -1, -100000}) {
    SCOPED_TRACE(ms);
    test::CommonRig rig;
    // Ten minutes pass before the key, so a zero or negative time cannot be taken as already over.
    rig.fe.waitMs(600000).key(keys::kSpace).waitMs(10).key('z');
    waitTimed(rig.p(), ms);
    EXPECT_EQ(rig.fe.clockMs, 600000);
    EXPECT_EQ(readKey(rig.p()), 'z');
  }
}

TEST(TimedWait, AHeldButtonEndsItAndItReturnsAfterTheRelease) {
  const MouseButton buttons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
  for (const MouseButton button : buttons) {
    SCOPED_TRACE(static_cast<int>(button));
    test::CommonRig rig;
    // The press at 100 ms ends the wait, but the return comes only with the release at 100 + 700 =
    // 800 ms, well inside the 10000 ms limit.
    rig.fe.waitMs(100).press(5, 5, button).waitMs(700).release(5, 5, button);
    rig.fe.key('z');

    waitTimed(rig.p(), 10000);

    EXPECT_EQ(rig.fe.clockMs, 800);
    const MouseButtons held = readMouseButtons(rig.p());
    EXPECT_FALSE(held.left || held.right || held.middle);
    // The release is already used up, so later code that counts releases does not take it for a
    // new click.
    EXPECT_EQ(takeReleaseCount(rig.p(), MouseButton::Left), 0);
    EXPECT_EQ(takeReleaseCount(rig.p(), MouseButton::Right), 0);
    EXPECT_EQ(readKey(rig.p()), 'z');
  }
}

TEST(TimedWait, WithoutAMouseOnlyKeysEndIt) {
  test::CommonRig rig(false);
  // The click at 100 ms must have no effect; the key at 500 ms ends the wait.
  rig.fe.waitMs(100).click(5, 5).waitMs(400).key('a').key('z');
  waitTimed(rig.p(), 0);
  EXPECT_EQ(rig.fe.clockMs, 500);
  EXPECT_EQ(readKey(rig.p()), 'z');
}

TEST(SignalTones, TracesAndLengths) {
  {
    test::CommonRig rig;
    chimeTone(rig.p());
    // 50 + 150 + 100 ms, the pause included.
    EXPECT_EQ(rig.fe.clockMs, 300);
    EXPECT_EQ(rig.traceLines(),
              (std::vector<std::string>{"pause 50", "tone 800 150", "tone 600 100"}));
    EXPECT_FALSE(rig.p().speaker.on);
  }
  {
    test::CommonRig rig;
    buzzTone(rig.p());
    // 40 rounds of a 2 ms tone and a 20 ms pause: 40 * 22 = 880.
    EXPECT_EQ(rig.fe.clockMs, 880);
    const std::vector<std::string> lines = rig.traceLines();
    ASSERT_EQ(lines.size(), 80u);
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i], i % 2 == 0 ? "tone 200 2" : "pause 20") << i;
  }
  {
    test::CommonRig rig;
    warbleTone(rig.p());
    // Ten rounds of 80 + 50 ms. The pitch may vary from tone to tone, so only its range is checked
    // below.
    EXPECT_EQ(rig.fe.clockMs, 1300);
    const std::vector<std::string> lines = rig.traceLines();
    ASSERT_EQ(lines.size(), 20u);
    for (size_t i = 0; i < lines.size(); i += 2) {
      int freqHz = 0, lengthMs = 0;
      ASSERT_EQ(std::sscanf(lines[i].c_str(), "tone %d %d", &freqHz, &lengthMs), 2) << lines[i];
      EXPECT_GE(freqHz, 300);
      EXPECT_LT(freqHz, 500);
      EXPECT_EQ(lengthMs, 80);
      EXPECT_EQ(lines[i + 1], "pause 50");
    }
    EXPECT_FALSE(rig.p().speaker.on);
  }
}

}  // namespace
}  // namespace lp
