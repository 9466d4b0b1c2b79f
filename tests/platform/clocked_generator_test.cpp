// A sound device that comes up late takes over the stand-in generator: what
// was started before it opened goes on from where it has got to, neither
// lost nor started again.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/clocked_generator.h"

namespace lp {
namespace {

// A tone at 0 ms, another at 40 ms, silence at 95 ms, one-bit samples at 120 ms.
template <typename Apply>
void playTones(Apply apply) {
  apply(0, [](SoundGenerator& g) { g.speakerTone(440); });
  apply(40, [](SoundGenerator& g) { g.speakerTone(1000); });
  apply(95, [](SoundGenerator& g) { g.speakerSilent(); });
  const auto bits = std::make_shared<const std::vector<uint8_t>>(4000, 0xA5);
  apply(120, [bits](SoundGenerator& g) { g.speakerBits(bits); });
}

constexpr size_t samplesAt(int64_t ms) {
  return static_cast<size_t>(ms * kAudioRateHz / 1000);
}

TEST(ClockedGenerator, ADeviceOpeningLateHearsEachToneAtItsPlaceInTheStream) {
  constexpr int64_t kEndMs = 200;
  // What a device open from the start would have pulled.
  std::vector<float> whole;
  ClockedGenerator reference;
  auto keep = [&whole](std::span<const float> b) { whole.insert(whole.end(), b.begin(), b.end()); };
  playTones([&](int64_t at, auto edit) { reference.applyAt(at, edit, keep); });
  reference.advanceTo(kEndMs, keep);
  ASSERT_EQ(whole.size(), samplesAt(kEndMs));

  // Opening in the middle of a tone, between two, after all of them.
  for (const int64_t openMs : {0, 17, 40, 63, 100, 150}) {
    ClockedGenerator standIn;
    SoundGenerator device;
    bool open = false;
    std::vector<float> pulled;
    auto pullTo = [&](int64_t ms) {
      std::vector<float> block(samplesAt(ms) - samplesAt(openMs) - pulled.size());
      device.render(block);
      pulled.insert(pulled.end(), block.begin(), block.end());
    };
    playTones([&](int64_t at, auto edit) {
      if (!open && at >= openMs) {
        device = standIn.takeAt(openMs);
        open = true;
      }
      if (open) {
        pullTo(at);  // the device pulls until the change, then the change applies
        edit(device);
      } else {
        standIn.applyAt(at, edit);
      }
    });
    if (!open) device = standIn.takeAt(openMs);
    pullTo(kEndMs);
    const std::vector<float> expected(whole.begin() + static_cast<ptrdiff_t>(samplesAt(openMs)),
                                      whole.end());
    EXPECT_EQ(pulled, expected) << "opened at " << openMs << " ms";
  }
}

}  // namespace
}  // namespace lp
