// The test binary itself links and runs.
#include <gtest/gtest.h>

TEST(Build, Links) {
  SUCCEED();
}
