// The standard error the program was started with. While the sound device is
// looked for on a thread of its own, descriptor 2 points at /dev/null (the
// sound libraries report a missing card there, on the terminal the player
// draws on), so the player's own lines go to a copy taken before that.
#pragma once

#include <string_view>

namespace lp {

// Takes the copy; the first call only counts, and it must come before any
// thread points descriptor 2 elsewhere.
void keepStandardError();

// Writes TEXT whole to the copy (descriptor 2 itself before there is one).
void writeStandardError(std::string_view text);

}  // namespace lp
