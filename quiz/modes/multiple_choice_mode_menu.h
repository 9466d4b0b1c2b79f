// The mode menu, the run and the question menu of the multiple-choice mode,
// which the test mode plays the same way with its own way of asking.
#pragma once

#include <functional>
#include <string_view>

#include "quiz/files/file_description.h"
#include "quiz/files/record_headers.h"

namespace lp {

struct QuizContext;
struct RunState;

// What a mode of one record per question brings to the shared menu and run.
struct RecordModeParts {
  std::string_view modeName;  // in the information box
  int reviewWidth = 40;       // the review list's frame
  // Reads record RECORDNUMBER and shows its information lines.
  std::function<void(int recordNumber)> reviewRecord;
  // Asks question QUESTION (from 1) at the run's position and judges it,
  // then offers the question menu.
  std::function<void(RunState& run, int question)> askQuestion;
};

// Mode entry up to its menu has been done by the caller (headers read, start
// command run). Offers "Play" (and "Review" when REVIEW lists a question and
// the file allows it) until the learner chooses "Quit".
void runRecordModeMenu(QuizContext& ctx, const QuestionFileHeaders& headers, ReviewList& review,
                       int total, const RecordModeParts& parts);

// The question's menu after judging: "Continue", "Information" when some
// information line is not blank (shown as often as it is chosen), "Quit",
// which clears the run's continue flag.
void runQuestionMenu(QuizContext& ctx, const InformationLines& information, RunState& run);

// A file without questions: the information box with "Press any key to
// continue." for up to ten seconds, and true; false for a file to play.
bool showIfUnplayable(QuizContext& ctx, std::string_view modeName,
                      const FileDescription& description, int total);

}  // namespace lp
