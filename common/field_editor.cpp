// The field editor, its accent table and the accent help panel.
#include "common/field_editor.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/text/cp437.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/saved_area.h"

namespace lp {

namespace {

// The accent keys are offsets from F1, so this relies on consecutive function key codes: `kF2 + 4`
// in the table below is F6.
constexpr int kF2 = keys::kF1 + 1;
constexpr int kF8 = keys::kF1 + 7;

// One accent key's letters and what they become; a letter listed in both cases
// with the same code has no capital form in the character set.
struct Accent {
  int fkey;
  char letter;
  // The resulting character in code page 437, the set the field's text is kept in.
  uint8_t code;
};
// F2 then "e" gives 130 and F2 then "E" gives 144, while "a" and "A" both give 160. The help rows
// below are separate text, so a change here needs the same change there.
constexpr std::array<Accent, 54> kAccents = {{
    {kF2, 'a', 160},     {kF2, 'A', 160},     {kF2, 'e', 130},     {kF2, 'E', 144},
    {kF2, 'i', 161},     {kF2, 'I', 161},     {kF2, 'o', 162},     {kF2, 'O', 162},
    {kF2, 'u', 163},     {kF2, 'U', 163},     {kF2 + 1, 'a', 133}, {kF2 + 1, 'A', 133},
    {kF2 + 1, 'e', 138}, {kF2 + 1, 'E', 138}, {kF2 + 1, 'i', 141}, {kF2 + 1, 'I', 141},
    {kF2 + 1, 'o', 149}, {kF2 + 1, 'O', 149}, {kF2 + 1, 'u', 151}, {kF2 + 1, 'U', 151},
    {kF2 + 2, 'a', 131}, {kF2 + 2, 'A', 131}, {kF2 + 2, 'e', 136}, {kF2 + 2, 'E', 136},
    {kF2 + 2, 'i', 140}, {kF2 + 2, 'I', 140}, {kF2 + 2, 'o', 147}, {kF2 + 2, 'O', 147},
    {kF2 + 2, 'u', 150}, {kF2 + 2, 'U', 150}, {kF2 + 3, 'a', 132}, {kF2 + 3, 'A', 142},
    {kF2 + 3, 'e', 137}, {kF2 + 3, 'E', 137}, {kF2 + 3, 'i', 139}, {kF2 + 3, 'I', 139},
    {kF2 + 3, 'o', 148}, {kF2 + 3, 'O', 153}, {kF2 + 3, 'u', 129}, {kF2 + 3, 'U', 154},
    {kF2 + 3, 'y', 152}, {kF2 + 3, 'Y', 152}, {kF2 + 4, 'a', 134}, {kF2 + 4, 'A', 143},
    {kF2 + 4, 'c', 135}, {kF2 + 4, 'C', 128}, {kF2 + 5, 'a', 145}, {kF2 + 5, 'A', 146},
    {kF2 + 5, 'n', 164}, {kF2 + 5, 'N', 165}, {kF8, 'a', 166},     {kF8, 'A', 166},
    {kF8, 'o', 167},     {kF8, 'O', 167},
}};

// The help panel's rows (from row 10 on, at column 12); empty rows stay blank.
constexpr std::array<std::string_view, 12> kHelpRows = {
    "        a  A  e  E  i  I  o  O  u  U  y  Y  c  C  n  N",
    "",
    "F2      á  á  é  É  í  í  ó  ó  ú  ú",
    "F3      à  à  è  è  ì  ì  ò  ò  ù  ù",
    "F4      â  â  ê  ê  î  î  ô  ô  û  û",
    "F5      ä  Ä  ë  ë  ï  ï  ö  Ö  ü  Ü  ÿ  ÿ",
    "F6      å  Å                                ç  Ç",
    "F7      æ  Æ                                      ñ  Ñ",
    "F8      ª  ª              º  º",
    "",
    " Press the Function key, then second key for character.",
    "         Press Esc to remove this Help Menu.",
};

constexpr uint8_t kHelpAttr = 0x70;  // black on light grey

// Mouse movement is no key here; the buttons stand for Esc and Enter.
KeyPress nextKey(Platform& p) {
  for (;;) {
    const KeyPress k = readKeyPress(p);
    if (k.kind != KeyPress::Kind::Mouse) return k;
    // Returned as typed keys because editLine looks for Esc and Enter only among those.
    if (k.code == keys::kRightButton) return {KeyPress::Kind::Typed, keys::kEsc};
    if (k.code == keys::kLeftButton) return {KeyPress::Kind::Typed, keys::kEnter};
  }
}

// The state of one edit. TEXT is the caller's own string, changed in place. Between operations it
// is exactly WIDTH characters long and INDEX lies in 1 to WIDTH, which keeps the subscripts below
// in range.
struct Field {
  Platform& p;
  std::string& text;
  int col, row;
  int width;
  int index = 1;  // 1-based, as the cursor column within the field
  bool insertMode = false;

  void show() {
    Display& d = p.display;
    fastWrite(d, text, col, row, d.textAttr);
    placeCursor();
  }
  // With COL 10 and INDEX 3 the cursor stands in column 12.
  void placeCursor() {
    p.display.cursor.col = col + index - 1;
    p.display.cursor.row = row;
  }
  void left() {
    if (index > 1) --index;
  }
  void right() {
    if (index < width) ++index;
  }
  // Closes the gap and adds a blank at the end, so the width holds and the redraw wipes the old
  // last cell: "abcd" at index 2 becomes "acd ". On a blank the text stays as it is.
  void deleteAtCursor() {
    const size_t at = static_cast<size_t>(index - 1);
    if (text[at] != ' ') {
      text.erase(at, 1);
      text.push_back(' ');
    }
    show();
  }
  // Goes one past the last non-blank: "abc" in a field of 6 gives index 4. A full field stops at
  // its last column, a blank one goes to the first.
  void toEnd() {
    const size_t last = text.find_last_not_of(' ');
    index = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
    if (index == 0) {
      index = 1;
      return;
    }
    right();
  }
  void type(uint8_t code) {
    const size_t at = static_cast<size_t>(index - 1);
    if (insertMode) {
      text.insert(at, 1, static_cast<char>(code));
      // Cuts off the character pushed past the width: "x" inserted at the start of "abc" leaves
      // "xab".
      text.resize(static_cast<size_t>(width));
    } else {
      text[at] = static_cast<char>(code);
    }
    show();
    right();
  }
};

// Enter and Esc are absent because they arrive as typed keys, which editLine handles itself.
bool endsInput(int extendedCode) {
  return extendedCode == keys::kF10 || extendedCode == keys::kUp || extendedCode == keys::kDown ||
         extendedCode == keys::kPgUp || extendedCode == keys::kPgDn;
}

// Acts on one extended key; true when it ends the input.
bool extendedKey(Field& f, int code) {
  switch (code) {
    case keys::kLeft:
      f.left();
      return false;
    case keys::kRight:
      f.right();
      return false;
    case keys::kDel:
      f.deleteAtCursor();
      return false;
    case keys::kIns:
      f.insertMode = !f.insertMode;
      f.p.display.cursor.shape = f.insertMode ? CursorShape::Block : CursorShape::Underline;
      return false;
    case keys::kHome:
      f.index = 1;
      return false;
    case keys::kEnd:
      f.toEnd();
      return false;
    default:
      // Function keys and Alt-letters are keys, never text.
      return endsInput(code);
  }
}

}  // namespace

// The search is case-sensitive, which is why the table lists both cases of each letter.
std::optional<uint8_t> accentedCharacter(int fkey, int letter) {
  for (const Accent& a : kAccents) {
    if (a.fkey == fkey && a.letter == letter) return a.code;
  }
  return std::nullopt;
}

void showAccentHelp(Platform& p) {
  Display& d = p.display;
  const bool saved = saveArea(d, 10, 9, 70, 22);
  drawBox(d, 10, 9, 70, 22, kHelpAttr, 1);
  for (size_t i = 0; i < kHelpRows.size(); ++i) {
    // Converted first so that each accented letter takes one screen cell and the columns line up.
    // The twelve rows fill 10 to 21, inside the box's frame.
    fastWrite(d, utf8ToCp437(kHelpRows[i]), 12, 10 + static_cast<int>(i), kHelpAttr);
  }
  for (;;) {
    const KeyPress k = readKeyPress(p);
    if (k.kind != KeyPress::Kind::Mouse || !keys::isMouseMovement(k.code)) break;
  }
  // Restoring without a save of its own could put back another caller's area.
  if (saved) restoreArea(d);
}

void editLine(Platform& p, std::string& field, int col, int row, bool accents, uint8_t& endKey) {
  if (endKey == keys::kF10) return;
  if (field.size() > static_cast<size_t>(kMaxFieldChars)) field.resize(kMaxFieldChars);
  // At least one character, so that the width is never 0 and index 1 is valid.
  if (field.empty()) field = " ";
  Field f{p, field, col, row, static_cast<int>(field.size())};
  f.show();
  int ending = 0;
  while (ending == 0) {
    KeyPress key = nextKey(p);
    if (accents) {
      const std::optional<KeyPress> taken = takeAccentKeys(p, key, [&p] { return nextKey(p); });
      if (!taken) {
        // The help panel used up the key, so there is nothing to act on.
        f.placeCursor();
        continue;
      }
      key = *taken;
    }
    // The kind is tested before the code, since the numbers overlap: an accented letter is a typed
    // code above 127, and so are extended codes such as 200 for Up.
    if (key.kind != KeyPress::Kind::Typed) {
      if (extendedKey(f, key.code)) ending = key.code;
    } else if (key.code == keys::kEnter) {
      ending = keys::kEnter;
    } else if (key.code == keys::kEsc) {
      // What was typed goes from the screen too, not only from the field.
      std::fill(field.begin(), field.end(), ' ');
      f.index = 1;
      f.show();
      // Emptied only after the redraw, which needs the blanks at full width to cover the old text.
      field.clear();
      ending = keys::kEsc;
    } else if (key.code == keys::kBackspace || key.code == 127) {
      // Stepping left first makes the delete take the character before the cursor: in "abc " at
      // index 4 it removes "c".
      f.left();
      f.deleteAtCursor();
    } else if (key.code >= 32) {
      f.type(static_cast<uint8_t>(key.code));
    }
    // Movement keys change only the index; this brings the screen cursor after it.
    f.placeCursor();
  }
  endKey = static_cast<uint8_t>(ending);
  // Insert mode may have left the block shape.
  p.display.cursor.shape = CursorShape::Underline;
}

std::optional<KeyPress> takeAccentKeys(Platform& p, const KeyPress& key,
                                       const std::function<KeyPress()>& next) {
  if (key.kind != KeyPress::Kind::Extended || key.code < keys::kF1 || key.code > kF8) return key;
  if (key.code == keys::kF1) {
    showAccentHelp(p);
    return std::nullopt;
  }
  // The caller's reader decides what the mouse means here: the field editor turns buttons into Esc
  // or Enter, the typed line skips them.
  KeyPress letter = next();
  if (letter.kind == KeyPress::Kind::Typed) {
    // Without a match the accent key is simply dropped: F2 then "x" gives "x". The key stays a
    // typed one, so the accented code is entered as text.
    if (auto accented = accentedCharacter(key.code, letter.code)) letter.code = *accented;
  }
  return letter;
}

}  // namespace lp
