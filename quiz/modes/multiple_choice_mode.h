// The multiple-choice mode's asking of one question: the answers in random
// order under the labels A to E, one picked with the arrow keys or the mouse.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "quiz/files/multiple_choice_file.h"

namespace lp {

struct Platform;

// A question's choices as the screen shows them.
struct ChoiceLayout {
  // The wrong answers that are not blank, in file order, then the correct one last.
  std::vector<std::string> choices;
  // order[p - 1] is the number (from 1) of the choice shown at position p.
  std::vector<int> order;
  int correctPosition = 1;
};

// The choice list of QUESTION shuffled into a fresh random order.
ChoiceLayout layOutChoices(Platform& p, const ChoiceRecord& question);

// Shows the choices from row 12 on and lets the learner pick one: the
// position (from 1) chosen with Enter or the left button.
int pickChoicePosition(Platform& p, const ChoiceLayout& layout);

}  // namespace lp
