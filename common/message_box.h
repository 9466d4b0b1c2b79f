// The message box: one line of text in a red box on rows 18 to 20, removed
// again when the learner presses a key or a mouse button.
#pragma once

#include <string_view>

namespace lp {

struct Platform;

void showMessage(Platform& p, std::string_view text);
// Waits for and consumes one key or mouse button; mouse movement does not count.
void waitForKey(Platform& p);

}  // namespace lp
