// The quiz player's wait for a key, a mouse button or the end of a time-out,
// counted in pauses of 100 ms.
#pragma once

namespace lp {

struct Platform;

// Waits at most TIMEOUTMS div 100 - 1 pauses of 100 ms (so 60000 ms is 599
// pauses). After each pause a waiting key is consumed and ends the wait, as
// does a mouse button; mouse movement does not.
void waitForKeyOrTimeout(Platform& p, int timeoutMs);

}  // namespace lp
