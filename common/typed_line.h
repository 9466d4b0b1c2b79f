// A line the learner types in answer to the lesson: the console's plain line
// input at the hardware cursor, which also takes the accent keys of the field
// editor (F2 to F8 then a letter, F1 for their table).
#pragma once

#include <string>

namespace lp {

struct Platform;

// Up to MAXCHARS characters typed at the hardware cursor and echoed there in
// the current text attribute, with Backspace, Esc to start again and Enter to
// finish. Only the typed characters are written: the rest of the row, a
// frame beside the answer among it, stays as it was.
std::string typeLine(Platform& p, int maxChars);

}  // namespace lp
