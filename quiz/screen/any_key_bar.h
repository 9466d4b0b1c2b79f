// The "press any key" bar on the two bottom rows.
#pragma once

namespace lp {

struct Platform;

void showPressAnyKeyBar(Platform& p);

}  // namespace lp
