// The program's random numbers.
#include "platform/random.h"

namespace lp {

int Random::below(int n) {
  if (n <= 0) return 0;
  const auto range = static_cast<uint32_t>(n);
  uint64_t product = uint64_t{static_cast<uint32_t>(engine_())} * range;
  auto low = static_cast<uint32_t>(product);
  if (low < range) {
    // 2^32 mod range: that many low values would favour some results.
    const uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = uint64_t{static_cast<uint32_t>(engine_())} * range;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(product >> 32);
}

}  // namespace lp
