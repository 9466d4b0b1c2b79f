// Plain line input with echo, as the console's buffered input offers it:
// characters echoed at the hardware cursor in the current text attribute,
// Backspace, Enter to finish.
#pragma once

#include <string>

namespace lp {

struct Platform;

// Reads up to maxLen characters; keys beyond that, and extended keys, ring the bell.
std::string readLine(Platform& p, int maxLen);

}  // namespace lp
