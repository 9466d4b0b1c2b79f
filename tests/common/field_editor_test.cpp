// The field editor: every editing key, the accent keys and their help panel,
// the mouse, and typed letters from 128 up told apart from the mouse's codes.
#include "common/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp437.h"
#include "tests/common/common_rig.h"

namespace lp {
namespace {

struct Edited {
  std::string field;  // UTF-8
  int endKey = 0;
  int cursorCol = 0;
};

Edited edit(const std::string& startUtf8, int width, const std::string& script,
            bool accents = true) {
  test::CommonRig rig;
  Platform& p = rig.p();
  test::feedScript(rig.fe, script);
  std::string field = utf8ToCp437(startUtf8);
  field.resize(static_cast<size_t>(width), ' ');
  uint8_t endKey = 0;
  editLine(p, field, 11, 4, accents, endKey);
  // Every key was taken (a click's release may still wait).
  if (script.find("click") == std::string::npos) {
    EXPECT_FALSE(rig.fe.inputLeft()) << script;
  }
  EXPECT_EQ(p.display.cursor.shape, CursorShape::Underline) << script;
  return {cp437ToUtf8(field), endKey, p.display.cursor.col};
}

TEST(FieldEditor, EditingKeys) {
  const struct {
    const char* start;
    int width;
    const char* script;
    const char* field;
    int endKey;
  } cases[] = {
      {"", 10, R"("hello" Enter)", "hello     ", 13},
      // Overwrite mode replaces; Home goes back to the start.
      {"abc", 10, R"("xy" Home "Z" Enter)", "Zyc       ", 13},
      // End stands after the last non-blank character.
      {"abc", 10, R"(End "d" Enter)", "abcd      ", 13},
      {"", 5, R"(End "q" Enter)", "q    ", 13},
      // Insert mode pushes the field's last character out.
      {"abcde", 5, R"(Ins "X" Enter)", "Xabcd", 13},
      {"abcde", 5, R"(Right Right Del Enter)", "abde ", 13},
      {"ab de", 5, R"(Right Right Del Enter)", "ab de", 13},  // Del on a blank
      // In a full field End stands on the last character.
      {"abcde", 5, R"(End Backspace Backspace Enter)", "abe  ", 13},
      {"abc", 6, R"(End Backspace Backspace Enter)", "a     ", 13},
      {"abc", 5, R"(Backspace Enter)", "bc   ", 13},  // at the start: deletes there
      {"abc", 5, R"(Right Left Left "X" Enter)", "Xbc  ", 13},
      // The cursor stops at the field's last position.
      {"", 3, R"("abcd" Enter)", "abd", 13},
      {"abc", 5, R"("x" Esc)", "", 27},
      {"abc", 5, R"(rclick:1,1)", "", 27},
      {"abc", 5, R"("x" click:1,1)", "xbc  ", 13},
      {"abc", 5, R"(mouse:up mouse:left "x" Enter)", "xbc  ", 13},
      {"abc", 5, R"("x" PgUp)", "xbc  ", 201},
      {"abc", 5, R"(PgDn)", "abc  ", 209},
      {"abc", 5, R"(Up)", "abc  ", 200},
      {"abc", 5, R"(Down)", "abc  ", 208},
      {"abc", 5, R"(F10)", "abc  ", 196},
      // Control characters, function keys and Alt-letters type nothing.
      {"abc", 5, R"(Ctrl-A Tab F9 Alt-X key:150 "x" Enter)", "xbc  ", 13},
      // A typed "é" is a letter although a mouse movement has its code.
      {"", 6, R"("éàÇ½" Enter)", "éàÇ½  ", 13},
  };
  for (const auto& c : cases) {
    const Edited e = edit(c.start, c.width, c.script);
    EXPECT_EQ(e.field, c.field) << c.script;
    EXPECT_EQ(e.endKey, c.endKey) << c.script;
  }
}

TEST(FieldEditor, CursorFollowsTheIndex) {
  EXPECT_EQ(edit("abc", 10, "End Enter").cursorCol, 11 + 3);
  EXPECT_EQ(edit("", 10, "End Enter").cursorCol, 11);
  EXPECT_EQ(edit("", 3, R"("abcdef" Enter)").cursorCol, 13);
}

TEST(FieldEditor, AccentKeys) {
  const struct {
    const char* script;
    const char* field;
    bool accents;
  } cases[] = {
      {R"(F2 "e" F2 "E" F2 "A" Enter)", "éÉá ", true},
      {R"(F3 "e" F4 "o" F5 "U" F5 "y" Enter)", "èôÜÿ", true},
      {R"(F6 "c" F6 "C" F7 "N" F8 "o" Enter)", "çÇÑº", true},
      // A letter the key has no form for is typed as it is.
      {R"(F6 "x" F2 "q" Enter)", "xq  ", true},
      // A key after the accent key keeps its own meaning.
      {R"("ab" F2 Home "z" Enter)", "zb  ", true},
      // Without accents the function keys type nothing.
      {R"(F2 "e" F6 "c" Enter)", "ec  ", false},
  };
  for (const auto& c : cases) {
    const Edited e = edit("", 4, c.script, c.accents);
    EXPECT_EQ(e.field, c.field) << c.script;
  }
}

TEST(FieldEditor, EveryAccentOfTheTable) {
  const struct {
    int fkey;
    const char* letters;
    const char* accented;
  } rows[] = {
      {2, "aAeEiIoOuU", "ááéÉííóóúú"},
      {3, "aAeEiIoOuU", "ààèèììòòùù"},
      {4, "aAeEiIoOuU", "ââêêîîôôûû"},
      {5, "aAeEiIoOuUyY", "äÄëëïïöÖüÜÿÿ"},
      {6, "aAcC", "åÅçÇ"},
      {7, "aAnN", "æÆñÑ"},
      {8, "aAoO", "ªªºº"},
  };
  for (const auto& r : rows) {
    const std::string expected = utf8ToCp437(r.accented);
    for (size_t i = 0; r.letters[i] != 0; ++i) {
      EXPECT_EQ(accentedCharacter(keys::kF1 + r.fkey - 1, r.letters[i]),
                static_cast<uint8_t>(expected[i]))
          << "F" << r.fkey << " " << r.letters[i];
    }
  }
  EXPECT_FALSE(accentedCharacter(keys::kF1 + 1, 'y').has_value());
  EXPECT_FALSE(accentedCharacter(keys::kF1, 'a').has_value());
}

TEST(FieldEditor, F1ShowsTheHelpPanelAndTypesNothing) {
  test::CommonRig rig;
  Platform& p = rig.p();
  // Mouse movement leaves the panel open; "q" closes it and is not typed.
  rig.fe.key(keys::kF1).move(128).keys("q").keys("z").key(keys::kEnter);
  const TextScreen before = p.display.physical;
  std::string field(5, ' ');
  uint8_t endKey = 0;
  editLine(p, field, 1, 1, true, endKey);
  EXPECT_EQ(field, "z    ");
  EXPECT_EQ(p.display.physical.ch(10, 9), before.ch(10, 9));
  EXPECT_EQ(p.display.physical.ch(12, 20), before.ch(12, 20));
}

TEST(FieldEditor, TheHelpPanel) {
  test::CommonRig rig;
  Platform& p = rig.p();
  rig.fe.rightClick(1, 1);
  showAccentHelp(p);
  ASSERT_TRUE(rig.fe.lastScreen.has_value());
  const TextScreen& shown = *rig.fe.lastScreen;
  const auto text = [&](int row) {
    std::string t;
    for (int col = 12; col <= 68; ++col) t.push_back(static_cast<char>(shown.ch(col, row)));
    return cp437ToUtf8(t.substr(0, t.find_last_not_of(' ') + 1));
  };
  EXPECT_EQ(shown.ch(10, 9), 218);  // a single-line frame
  EXPECT_EQ(shown.ch(70, 22), 217);
  EXPECT_EQ(shown.attr(40, 15), 0x70);
  EXPECT_EQ(text(10), "        a  A  e  E  i  I  o  O  u  U  y  Y  c  C  n  N");
  EXPECT_EQ(text(11), "");
  EXPECT_EQ(text(15), "F5      ä  Ä  ë  ë  ï  ï  ö  Ö  ü  Ü  ÿ  ÿ");
  EXPECT_EQ(text(17), "F7      æ  Æ                                      ñ  Ñ");
  EXPECT_EQ(text(20), " Press the Function key, then second key for character.");
  EXPECT_EQ(text(21), "         Press Esc to remove this Help Menu.");
  EXPECT_EQ(p.display.physical.ch(10, 9), ' ');  // closed by the button, restored
}

TEST(FieldEditor, F10OnEntrySkipsTheField) {
  test::CommonRig rig;
  std::string field = "abc";
  uint8_t endKey = keys::kF10;
  editLine(rig.p(), field, 1, 1, true, endKey);
  EXPECT_EQ(field, "abc");
  EXPECT_EQ(endKey, keys::kF10);
  EXPECT_EQ(rig.p().display.physical.ch(1, 1), ' ');
}

}  // namespace
}  // namespace lp
