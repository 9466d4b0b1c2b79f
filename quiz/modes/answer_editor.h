// The test mode's one-line answer field: typed over or into, moved through
// with the arrow keys, Home and End, and ended with Enter.
//
// Keys:
//   Backspace, DEL (127)  one step left, then delete there
//   Del                   delete at the position
//   Left / Right          one step, not beyond the field's ends
//   Home / End            the first position / just after the last character that is not a space
//   Ins                   insert mode on (full block cursor) or off (normal cursor)
//   Esc                   the field is emptied and redrawn, for a fresh attempt
//   Enter                 ends the editing
//   other codes below 32, the mouse codes and the extended keys: nothing
//   any other code        typed at the position
#pragma once

#include <string>

namespace lp {

struct Platform;

// Edits TEXT in place in a field at COL, ROW written in the current text
// colour. The field keeps TEXT's length throughout: in insert mode the last
// character falls off, and a delete blanks it. The cursor is off afterwards.
void editAnswer(Platform& p, std::string& text, int col, int row);

}  // namespace lp
