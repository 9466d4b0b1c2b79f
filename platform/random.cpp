// The program's random numbers.
#include "platform/random.h"

namespace lp {

int Random::below(int n) {
  if (n <= 0) return 0;
  std::uniform_int_distribution<int> dist(0, n - 1);
  return dist(engine_);
}

}  // namespace lp
