// The program's random numbers. Seeded through the front end, so that a
// headless run can be repeated exactly.
#pragma once

#include <cstdint>
#include <random>

namespace lp {

class Random {
 public:
  void seed(uint32_t value) { engine_.seed(value); }
  // A uniform whole number from 0 to n - 1 (0 when n <= 0).
  int below(int n);

 private:
  std::mt19937 engine_{1};
};

}  // namespace lp
