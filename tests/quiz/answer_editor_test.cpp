// The test mode's answer field: what each key does to the text, the
// position and the screen, and the keys it ignores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "quiz/modes/answer_editor.h"
#include "tests/quiz/quiz_rig.h"

namespace lp {
namespace {

// Each test scripts keys into a rig, runs the editor on a string at a fixed place, and compares
// the string, the cells and the cursor. The string is edited in place and its length is the
// field's length, so trailing spaces stand for free room. Enter ends the editor normally; tests
// that leave it out let the input run dry and catch Termination, to see the screen as it was
// during editing.
constexpr int kCol = 10;
constexpr int kRow = 13;
constexpr uint8_t kFieldAttr = makeAttr(1, 7);

// The text must not be longer than the length: the subtraction is unsigned and would wrap to a
// huge count.
std::string padded(const std::string& text, size_t length = 60) {
  return text + std::string(length - text.size(), ' ');
}

// The cursor is kept as a screen column, not as a position in the field.
struct Edit {
  std::string text;
  int cursorCol = 0;
  std::string shown;
};

// Edits START with KEYS (Enter is added) and reads back the field.
Edit edit(const std::string& start, const std::vector<int>& keys) {
  test::QuizRig rig;
  rig.p().display.textAttr = kFieldAttr;
  for (int code : keys) rig.fe.key(code);
  rig.fe.key(keys::kEnter);
  std::string text = start;
  editAnswer(rig.p(), text, kCol, kRow);
  // As many cells are read as the start text has characters, because editing never changes the
  // field's length.
  return {text, rig.p().display.cursor.col, rig.text(kCol, kRow, static_cast<int>(start.size()))};
}

// Each char becomes a key code as it is, so only plain ASCII belongs here: where char is signed, a
// higher byte would give a negative code.
std::vector<int> typed(const std::string& text) {
  return std::vector<int>(text.begin(), text.end());
}

// Lets a case join typed text and special keys in one expression; the left side is taken by value,
// so appending changes only the copy.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(AnswerEditor, KeysChangeTextAndPosition) {
  const std::string full = "abcdef";  // a field with no space left
  // At the last position the cursor stays put and each new character replaces the one there. In
  // "abc", 'w' and 'x' fill the first two cells, 'y' takes the third and 'z' replaces it, giving
  // "wxz". After nine Rights in "abcdef", 'x' and 'y' likewise both land on the sixth, giving
  // "abcdey".
  const struct Case {
    const char* what;
    std::string start;
    std::vector<int> keys;
    std::string text;
    int position;  // of the cursor after the last key, from 1
  } cases[] = {
      {"typing over spaces", padded(""), typed("new york"), padded("new york"), 9},
      {"backspace deletes the character before", padded(""), typed("cat") + std::vector{8},
       padded("ca"), 3},
      {"DEL is a backspace too", padded(""), typed("cat") + std::vector{127}, padded("ca"), 3},
      {"backspace on the first position deletes under it", padded("xyz"), {8}, padded("yz"), 1},
      {"Del closes the gap after a character",
       padded("abc"),
       {keys::kRight, keys::kDel},
       padded("ac"),
       2},
      {"Del on a space blanks only the last character",
       "ab cdef",
       {keys::kRight, keys::kRight, keys::kDel},
       "ab cde ",
       3},
      {"Left stops at the first position",
       padded("ab"),
       {keys::kLeft, keys::kLeft, 'z'},
       padded("zb"),
       2},
      {"Right stops at the last position", full, std::vector<int>(9, keys::kRight) + typed("xy"),
       "abcdey", 6},
      {"typing stops at the last position", "abc", typed("wxyz"), "wxz", 3},
      {"Home", padded("abc"), {keys::kRight, keys::kRight, keys::kHome, 'z'}, padded("zbc"), 2},
      {"End goes just after the last character",
       padded("ab d"),
       {keys::kEnd, 'e'},
       padded("ab de"),
       6},
      {"End on an empty field stays on the first", padded(""), {keys::kEnd}, padded(""), 1},
      {"End on a full field stays on the last", full, {keys::kEnd}, full, 6},
      {"insert mode pushes the text right",
       padded("ac"),
       {keys::kRight, keys::kIns, 'b'},
       padded("abc"),
       3},
      {"insert mode drops a full field's last character", full, {keys::kIns, 'z'}, "zabcde", 2},
      {"Ins twice is overwrite again",
       padded("ac"),
       {keys::kIns, keys::kIns, 'b'},
       padded("bc"),
       2},
      {"Esc empties the field for a fresh attempt", padded(""),
       typed("wrong") + std::vector{27} + typed("ok"), padded("ok"), 3},
      {"control codes do nothing", padded(""), {'a', 9, 1, 0, 31, 'b'}, padded("ab"), 3},
      {"mouse codes and other extended keys do nothing",
       padded(""),
       {'a', 128, 129, 130, 131, 132, 133, keys::kUp, keys::kDown, keys::kPgUp, keys::kPgDn,
        keys::kF1, keys::kF10, keys::kCtrlEnd, 'b'},
       padded("ab"),
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Edit e = edit(c.start, c.keys);
    EXPECT_EQ(e.text, c.text);
    // The screen must match the string, which catches a key that changes one without redrawing the
    // other.
    EXPECT_EQ(e.shown, c.text);
    // Positions count from 1, so position 3 is column 12.
    EXPECT_EQ(e.cursorCol, kCol + c.position - 1);
  }
}

TEST(AnswerEditor, WritesInTheTextColourAndEndsWithTheCursorOff) {
  test::QuizRig rig;
  Display& d = rig.p().display;
  d.textAttr = kFieldAttr;
  d.cursor.visible = false;
  std::string text = padded("old");
  rig.fe.key('n').key(keys::kEnter);
  editAnswer(rig.p(), text, kCol, kRow);
  EXPECT_EQ(rig.screen().attr(kCol, kRow), kFieldAttr);
  // Sixty characters from column 10 end in column 69; column 70 must keep the screen's own
  // attribute.
  EXPECT_EQ(rig.screen().attr(kCol + 59, kRow), kFieldAttr);
  EXPECT_EQ(rig.screen().attr(kCol + 60, kRow), 0x07);
  // Typing starts on the first position in overwrite mode, so 'n' replaces the 'o' of "old".
  EXPECT_EQ(rig.text(kCol, kRow, 3), "nld");
  EXPECT_FALSE(d.cursor.visible);
}

TEST(AnswerEditor, InsertModeShowsABlockCursor) {
  // The same key switches back and forth, so pressing it twice must bring the first shape back.
  const struct {
    std::vector<int> keys;
    CursorShape shape;
  } cases[] = {
      {{}, CursorShape::Underline},
      {{keys::kIns}, CursorShape::Block},
      {{keys::kIns, keys::kIns}, CursorShape::Underline},
  };
  for (const auto& c : cases) {
    test::QuizRig rig;
    for (int code : c.keys) rig.fe.key(code);
    std::string text = padded("");
    // No Enter: the end of the input ends the editor with the cursor as the keys left it.
    EXPECT_THROW(editAnswer(rig.p(), text, kCol, kRow), Termination);
    EXPECT_TRUE(rig.p().display.cursor.visible);
    EXPECT_EQ(rig.p().display.cursor.shape, c.shape);
  }
}

TEST(AnswerEditor, EscRedrawsTheEmptiedField) {
  test::QuizRig rig;
  std::string text = padded("");
  rig.fe.keys("paris").key(keys::kEsc);
  EXPECT_THROW(editAnswer(rig.p(), text, kCol, kRow), Termination);
  // All 60 cells are read, so a letter of "paris" left on the screen would show.
  EXPECT_EQ(rig.text(kCol, kRow, 60), padded(""));
  EXPECT_EQ(rig.p().display.cursor.col, kCol);
}

}  // namespace
}  // namespace lp
