// The matching quiz's pages: how a run's questions are split into pages of
// up to eight, and one page's play, where each question of the upper field
// is matched to one of the shuffled answers below it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "quiz/files/quiz_file.h"

namespace lp {

struct Platform;
struct RunState;

inline constexpr int kQuizPageSize = 8;

// The size of every page of a run of CHOSEN questions, in order. Past eight,
// no page holds fewer than four: a short last page is evened out with the
// page of eight before it.
std::vector<int> quizPagePlan(int chosen);

// Shows QUESTIONS (1 to 8) with their answers shuffled, lets the learner match
// each of them once, adding a point to the run's score for every right match,
// then offers the page menu; "Quit" there clears the run's continue flag.
void playQuizPage(Platform& p, std::string_view title, std::span<const QuizRecord> questions,
                  RunState& run);

}  // namespace lp
