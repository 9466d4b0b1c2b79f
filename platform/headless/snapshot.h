// The text of one screen snapshot in the dump file of a headless run.
#pragma once

#include <string>

#include "platform/screen/text_screen.h"

namespace lp {

// "screen", 25 lines of 80 characters (code page 437 shown as Unicode, code 0
// as U+2400), "attributes", 25 lines of 160 upper-case hex digits, the
// "cursor COL ROW on|off" line and "end", each line ended by a newline.
std::string formatSnapshot(const TextScreen& screen, const Cursor& cursor);

}  // namespace lp
