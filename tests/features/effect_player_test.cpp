// Effects and slides on a clock whose every sleep ends late: the pauses keep
// to their deadlines from the start, and the screen is shown once a pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "features/screen_shows/effect_player.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "tests/support/fake_front_end.h"

namespace lp {
namespace {

constexpr int kLateMs = 3;

// A busy machine: each sleep overshoots its deadline; the pictures shown are counted.
class LateFrontEnd : public test::FakeFrontEnd {
 public:
  int presents = 0;
  void present(const TextScreen& screen, const Cursor& cursor) override {
    ++presents;
    FakeFrontEnd::present(screen, cursor);
  }
  void sleepUntil(int64_t ms) override { clockMs = std::max(clockMs, ms + kLateMs); }
};

TextScreen slotOf(uint8_t ch, uint8_t attr) {
  TextScreen slot;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) slot.put(col, row, ch, attr);
  }
  return slot;
}

TEST(EffectPlayer, LatenessDoesNotAddUpAndEachPauseShowsTheScreenOnce) {
  const struct {
    const char* what;
    int pauses;
    int writtenMs;
  } cases[] = {
      {"dissolve", kScreenCells, 2000},
      {"wipe from the left", 80, 800},
      {"slide from the right", 80, 400},
      {"paced pauses of 7 ms", 50, 350},
  };
  for (const auto& c : cases) {
    LateFrontEnd fe;
    fe.clockMs = 1000;
    Trace trace;
    Platform p(fe, trace);
    const TextScreen slot = slotOf('#', 0x4E);
    const std::string what = c.what;
    if (what == "dissolve") {
      playEffect(p, slot, dissolvePieces(p.random));
    } else if (what == "wipe from the left") {
      playEffect(p, slot, screenEffectPieces(3));
    } else if (what == "slide from the right") {
      playSlide(p, slot, slideSteps(SlideDirection::Left, Rect{1, 1, kScreenCols, kScreenRows}));
    } else {
      PacedPauses pauses(p);
      for (int i = 0; i < c.pauses; ++i) pauses.pause(7);
      EXPECT_EQ(pauses.writtenMs(), c.writtenMs);
      // A pause of nothing neither shows nor waits.
      pauses.pause(0);
    }
    // Each sleep ended late, yet only the last one's lateness is left over.
    EXPECT_EQ(fe.clockMs, 1000 + c.writtenMs + kLateMs) << c.what;
    const bool effect = what != "paced pauses of 7 ms";
    // One picture per pause, and the finished one after an effect.
    EXPECT_EQ(fe.presents, c.pauses + (effect ? 1 : 0)) << c.what;
    if (effect) {
      ASSERT_TRUE(fe.lastScreen.has_value());
      EXPECT_EQ(fe.lastScreen->bytes, slot.bytes) << c.what;
    }
  }
}

}  // namespace
}  // namespace lp
