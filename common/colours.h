// The current colours of ordinary text output.
#pragma once

#include <cstdint>

namespace lp {

struct Platform;

void setColours(Platform& p, int fg, int bg);

}  // namespace lp
