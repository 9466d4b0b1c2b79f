// Writers of the quiz and test files a lesson runs (.LNQ, .LNT), for the
// kit and the test fixtures.
#pragma once

#include <cstdint>
#include <vector>

#include "features/quizzes/quiz_file.h"
#include "features/quizzes/test_file.h"

namespace lp {

// Texts longer than their fields are cut; the pair count is the quiz's own
// (its item lists are padded with empty items or cut to it).
std::vector<uint8_t> buildLessonQuizFile(const MatchingQuiz& quiz);
// Counts over what a record holds are written as the test gives them, so
// that fixtures can make such files; the lists follow the counts.
std::vector<uint8_t> buildLessonTestFile(const TestFile& test);

}  // namespace lp
