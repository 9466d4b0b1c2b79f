// What the three quiz player modes share when they play a file: the run's
// state, the question-count prompt, the random draw, the opening text, the
// question screen and a question's information lines.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "quiz/files/file_description.h"
#include "quiz/files/record_headers.h"

namespace lp {

struct Platform;
struct QuizContext;

inline constexpr int kDrawTableEntries = 100;

// One pass through a question file, from "Play" back to the mode's menu.
struct RunState {
  int total = 0;          // questions in the file
  int chosen = 0;         // questions asked in this run, 1 to total, at most 100
  int score = 0;          // answers judged correct so far
  bool keepGoing = true;  // cleared only by the learner's "Quit" in a question or page menu
  int position = 0;       // the question or page being asked
};

// Entry i (from 1) is the file question asked i-th; unused entries are 0.
struct DrawTable {
  std::array<int, kDrawTableEntries> entries{};

  int at(int i) const { return entries[static_cast<size_t>(i - 1)]; }
};

// Seeds the random numbers afresh (the time of day on a terminal; headless
// runs take the front end's fixed seed, so they repeat).
void seedRandomNumbers(Platform& p);

// A uniform whole number from 1 to N (1 when N is below 1).
int randomFrom1To(Platform& p, int n);

// The count of questions to ask: the whole file without a prompt under
// fixedCount, else the learner's answer on rows 24 and 25, lowered to the
// total and to the draw table's 100 entries. Nothing when the answer is
// empty or below MINIMUM (2 in the quiz mode, 1 otherwise), or when the
// file holds fewer than MINIMUM questions.
std::optional<int> askQuestionCount(QuizContext& ctx, int total, int minimum);

// Fills TABLE's entries 1 to CHOSEN with distinct question numbers from 1
// to TOTAL in random order; the rest of the table is cleared. CHOSEN is
// limited to the table and to TOTAL.
void drawQuestionNumbers(Platform& p, int chosen, int total, DrawTable& table);

// The opening text in a box over the title screen until a key or a minute
// has passed; nothing when every line is blank.
void showOpeningText(Platform& p, const OpeningText& text, std::string_view title);

// The multiple-choice mode's screen carries the help line for its arrow keys
// on the two bottom rows; the test mode's does not.
enum class QuestionScreenKind { MultipleChoice, Test };

// The question area, the score panel with the bar for SCORE of CHOSEN, the
// empty answer area and the question's four lines.
void showQuestionScreen(Platform& p, std::string_view title, int position, int chosen, int score,
                        const QuestionLines& lines, QuestionScreenKind kind);

// A question's information: when any line starts with "#" those lines are
// played through the media command (and nothing is shown); otherwise the
// lines in a box until a key or a minute has passed.
void showInformation(QuizContext& ctx, const InformationLines& lines);

}  // namespace lp
