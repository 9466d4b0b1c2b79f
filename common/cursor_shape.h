// The hardware cursor's shapes as the players name them by letter.
#pragma once

namespace lp {

struct Platform;

// "N" normal, "O" off, "F" full block, "H" half block; any other letter does nothing.
void setCursorShape(Platform& p, char letter);

}  // namespace lp
