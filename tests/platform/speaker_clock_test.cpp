// Tones, pauses and the bell as the trace records them; ticks of the clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/sound/speaker.h"
#include "tests/support/fake_front_end.h"

namespace lp {
namespace {

namespace fs = std::filesystem;

// The speaker tests sound tones, pauses and the bell through a Platform built on a fake front end,
// then compare the text of a trace file with the calls the fake recorded. Their time comes from
// delayMs alone, which moves the fake's clock, so lengths are exact. The clock test sets that
// clock by hand and checks how milliseconds map to ticks and back.
class SpeakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = fs::temp_directory_path() /
            ("lp_speaker_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".trace");
    fs::remove(path_);
    ASSERT_TRUE(trace_.open(path_.string()));
  }
  void TearDown() override { fs::remove(path_); }

  std::string traced() {
    // Read while trace_ still has the file open, so every expected line must have reached the file
    // by then.
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path path_;
  Trace trace_;
  test::FakeFrontEnd fe_;
  // Built from fe_ and trace_, so it must stay declared after them: members are initialised in
  // declaration order.
  Platform p_{fe_, trace_};
};

TEST_F(SpeakerTest, ToneIsTracedWithItsLengthWhenItEnds) {
  toneOn(p_, 800);
  delayMs(p_, 150);
  toneOff(p_);
  delayMs(p_, 40);
  soundBell(p_);
  EXPECT_EQ(traced(), "tone 800 150\npause 40\nbell\n");
  using K = test::FakeFrontEnd::SoundCall::Kind;
  EXPECT_EQ(fe_.sounds, (std::vector<test::FakeFrontEnd::SoundCall>{
                            {K::ToneOn, 800, 0}, {K::ToneOff, 0, 150}, {K::Bell, 0, 190}}));
}

TEST_F(SpeakerTest, ANewFrequencyEndsTheToneBeforeIt) {
  toneOn(p_, 440);
  delayMs(p_, 100);
  toneOn(p_, 440);  // the same note goes on sounding
  delayMs(p_, 50);
  toneOn(p_, 880);
  delayMs(p_, 25);
  toneOff(p_);
  toneOff(p_);  // nothing sounds any more
  delayMs(p_, 0);
  // 100 + 50 ms make one tone of 150, and the delay of 0 leaves no pause line.
  EXPECT_EQ(traced(), "tone 440 150\ntone 880 25\n");
}

TEST_F(SpeakerTest, DelayShowsTheScreenFirst) {
  p_.display.physical.put(3, 2, 'Z', 0x1E);
  delayMs(p_, 10);
  ASSERT_TRUE(fe_.lastScreen.has_value());
  EXPECT_EQ(fe_.lastScreen->ch(3, 2), 'Z');
  EXPECT_EQ(fe_.clockMs, 10);
}

TEST(Clock, TicksRunAtEighteenPointTwoASecond) {
  Trace trace;
  test::FakeFrontEnd fe;
  Platform p(fe, trace);
  const struct {
    int64_t ms;
    uint32_t ticks;
  } cases[] = {{0, 0}, {54, 0}, {55, 1}, {1000, 18}, {10000, 182}, {3600000, 65520}};
  for (const auto& c : cases) {
    fe.clockMs = c.ms;
    EXPECT_EQ(tickCount(p), c.ticks) << c.ms;
  }
  // tickStartMs is the first moment of its tick.
  for (uint32_t tick : {0u, 1u, 2u, 17u, 18u, 182u, 1000u, 65520u}) {
    fe.clockMs = tickStartMs(tick);
    EXPECT_EQ(tickCount(p), tick);
    if (tick > 0) {
      // One millisecond less must fall in the tick before: tick 1 begins at 54.95 ms, so its first
      // whole millisecond is 55.
      fe.clockMs -= 1;
      EXPECT_EQ(tickCount(p), tick - 1);
    }
  }
}

}  // namespace
}  // namespace lp
