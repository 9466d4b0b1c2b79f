// The quiz player's main menu: the three modes and Quit, each mode reached
// through the file chooser of its kind of question file.
#pragma once

namespace lp {

struct QuizContext;

// Runs until the learner chooses " Quit ". The bar comes back on the item
// last chosen; Esc only moves it to " Quit ".
void runMainMenu(QuizContext& ctx);

}  // namespace lp
