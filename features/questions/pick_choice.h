// The choice cursor shared by the script's multiple-choice questions, the
// matching quizzes and the tests: labels on the screen, one of them
// highlighted, moved by letters, Space, the arrows and the mouse.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct Platform;

struct ChoiceLabel {
  std::string text;
  int col = 1, row = 1;
};

struct ChoiceCursor {
  std::vector<ChoiceLabel> labels;  // item k is labels[k - 1]
  char highestLetter = 'F';         // letters after it never choose an item
  uint8_t unselectedAttr = 0x70;
  uint8_t selectedAttr = 0x4F;
  int pauseMs = 0;  // after every event (50 in the quizzes and tests)
  bool ctrlQAborts = false;
};

// Event -> effect, with k the item a letter names:
//   "a".."highestLetter" (either case), k <= count -> highlight k, chosen
//   Space, Right, Down, mouse right/down            -> next item (last wraps to first)
//   Left, Up, mouse left/up                         -> previous item (first wraps to last)
//   Enter, left button                              -> current item chosen
//   Ctrl-Q (only with ctrlQAborts)                  -> nothing returned
//   anything else                                   -> ignored
// START is the item highlighted first (1 when out of range).
std::optional<int> pickChoice(Platform& p, const ChoiceCursor& cursor, int start = 1);

// TEXT centred and padded with blanks to the 80 columns of ROW (cut to 80).
void writeFullRow(Platform& p, std::string_view text, int row, uint8_t attr);
// The select help under a choice cursor: row 25, yellow on red.
void writeSelectHelp(Platform& p, std::string_view text);
// A choice label: a blank, the letter, a full stop.
std::string choiceLabel(char letter);

}  // namespace lp
