// The program's random numbers. Seeded through the front end, so that a
// headless run can be repeated exactly.
//
// The engine is std::mt19937, whose output the C++ standard fixes; the
// standard leaves the distributions to each library, so the mapping to a
// range is our own and a seed gives the same numbers on every library.
#pragma once

#include <cstdint>
#include <random>

namespace lp {

class Random {
 public:
  void seed(uint32_t value) { engine_.seed(value); }
  // A uniform whole number from 0 to n - 1 (0 when n <= 0, drawing nothing).
  // Lemire's multiply-and-shift: the high 32 bits of a 32-bit draw times n,
  // with the draws whose low 32 bits fall below 2^32 mod n drawn again, so
  // that every result is equally likely.
  int below(int n);

 private:
  std::mt19937 engine_{1};
};

}  // namespace lp
