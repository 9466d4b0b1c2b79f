// The text of one screen snapshot in the dump file of a headless run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/text_screen.h"

namespace lp {

// "screen", 25 lines of 80 characters (code page 437 shown as Unicode, code 0
// as U+2400), "attributes", 25 lines of 160 upper-case hex digits, the
// "cursor COL ROW on|off" line and "end", each line ended by a newline.
std::string formatSnapshot(const TextScreen& screen, const Cursor& cursor);

struct ScreenSnapshot {
  TextScreen screen;
  Cursor cursor;  // the shape is not in the text: an underline
};

// The snapshots of a dump file's text in order; ERROR (when given) says what
// is malformed and where, and the snapshots before it are returned.
std::vector<ScreenSnapshot> parseSnapshots(std::string_view dump, std::string* error = nullptr);

}  // namespace lp
