// The field editor: one fixed-width field edited in place on the screen, in
// overwrite or insert mode, with the accent keys F2 to F8 (a function key,
// then a letter) and F1's help panel when the caller allows them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/input/input.h"

namespace lp {

struct Platform;

// The longest field the editor takes.
inline constexpr int kMaxFieldChars = 255;

// Edits FIELD (padded with blanks to its width by the caller, in code page
// 437) at COL, ROW in the current text attribute. ENDKEY is in and out: on
// entry 196 (F10) returns at once, untouched, so that a form skips its
// remaining fields; on return it holds the key that ended the input (13 Enter,
// 27 Esc, 196 F10, 200 Up, 201 PgUp, 208 Down, 209 PgDn). Esc empties the
// field (and blanks it on the screen). The cursor shape is normal again on return.
void editLine(Platform& p, std::string& field, int col, int row, bool accents, uint8_t& endKey);

// The character that accent key FKEY (189 to 195, that is F2 to F8) makes of
// the typed code LETTER, or nothing when the letter has no accented form there.
std::optional<uint8_t> accentedCharacter(int fkey, int letter);

// The accent keys' help panel; closed by any key or mouse button.
void showAccentHelp(Platform& p);

// The accent keys as a line editor takes them, KEY being the key just read:
// F1 shows the help panel and gives no key; F2 to F8 read the following key
// with NEXT and give its accented character (that key itself when it has
// none). Any other key comes back as it is.
std::optional<KeyPress> takeAccentKeys(Platform& p, const KeyPress& key,
                                       const std::function<KeyPress()>& next);

}  // namespace lp
