// Rendering a clocked generator up to a time.
#include "platform/audio/clocked_generator.h"

#include <algorithm>
#include <vector>

namespace lp {

namespace {

constexpr int64_t kRenderBlock = 4096;

}  // namespace

void ClockedGenerator::advanceTo(int64_t atMs, const Sink& sink) {
  // Counted from the clock's zero, so rounding down never accumulates: at 44100 Hz, 15 ms gives
  // 661 samples, 30 ms 1323.
  const int64_t until = std::max<int64_t>(atMs, 0) * kAudioRateHz / 1000;
  std::vector<float> block;
  // A time already rendered past adds nothing; samples are never taken back.
  while (rendered_ < until) {
    block.resize(static_cast<size_t>(std::min(until - rendered_, kRenderBlock)));
    generator_.render(block);
    if (sink) sink(block);
    rendered_ += static_cast<int64_t>(block.size());
  }
}

}  // namespace lp
