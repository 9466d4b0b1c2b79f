// The menu and run loop shared by the multiple-choice and test modes.
#include "quiz/modes/multiple_choice_mode_menu.h"

#include <algorithm>
#include <optional>

#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"
#include "quiz/files/file_info_box.h"
#include "quiz/quiz_context.h"
#include "quiz/results/results.h"
#include "quiz/run/run_setup.h"
#include "quiz/screen/bar_menu.h"
#include "quiz/screen/key_or_timeout.h"
#include "quiz/screen/text_functions.h"
#include "quiz/screen/title_screen.h"

namespace lp {

namespace {

// Carries a mode from its menu through its runs and back, leaving the reading and judging of
// questions to the callbacks it is given. A run asks for a count, draws question numbers, shows
// the opening text and calls askQuestion for one drawn number after another. RunState ties these
// together: the callback raises the score, and the question menu clears the continue flag to stop
// the run. A caller turns away files without questions through showIfUnplayable before it opens
// the menu.
constexpr int kMinimumQuestions = 1;

void showMenuScreen(QuizContext& ctx, std::string_view title, std::string_view modeName,
                    const FileDescription& description, int total) {
  showTitleScreen(ctx.p, title, true, kShadedPattern);
  showFileInfoBox(ctx.p, modeName, description.title, description.author, total,
                  !description.author.empty());
}

void playRun(QuizContext& ctx, const QuestionFileHeaders& headers, int total,
             const RecordModeParts& parts) {
  const std::optional<int> chosen = askQuestionCount(ctx, total, kMinimumQuestions);
  // Without a count nothing is drawn or shown, and control goes back to the mode's menu.
  if (!chosen) return;
  RunState run;
  run.total = total;
  run.chosen = *chosen;
  DrawTable draw;
  drawQuestionNumbers(ctx.p, run.chosen, total, draw);
  showOpeningText(ctx.p, headers.opening, headers.description.title);
  for (int i = 1; i <= run.chosen && run.keepGoing; ++i) {
    run.position = i;
    parts.askQuestion(run, draw.at(i));
  }
  // "Quit" after the last question clears the flag too, so finishRun is skipped even though the
  // whole run was asked.
  if (run.keepGoing) finishRun(ctx, headers.description, run);
}

}  // namespace

bool showIfUnplayable(QuizContext& ctx, std::string_view modeName,
                      const FileDescription& description, int total) {
  // The original offered "Play" here and its run read past the end of the file.
  if (total >= kMinimumQuestions) return false;
  showMenuScreen(ctx, "", modeName, description, total);
  fastWrite(ctx.p.display, "Press any key to continue.", 28, 24, makeAttr(15, 0));
  waitForKeyOrTimeout(ctx.p, 10000);
  return true;
}

void runRecordModeMenu(QuizContext& ctx, const QuestionFileHeaders& headers, ReviewList& review,
                       int total, const RecordModeParts& parts) {
  const FileDescription& description = headers.description;
  int choice = 1;
  for (;;) {
    // "Quit" is item 3 with a review and item 2 without, so each branch tests and presets the
    // choice by its own menu's numbers.
    if (review.any() && headers.reviewAllowed) {
      showMenuScreen(ctx, description.title, parts.modeName, description, total);
      runBarMenu(ctx.p, playMenuWithReview(), choice);
      if (choice == 1) {
        playRun(ctx, headers, total, parts);
        // The choice is also where the bar starts next time: on "Quit" after a run, still on
        // "Review" after a review.
        choice = 3;
      } else if (choice == 2) {
        runReviewLoop(ctx.p, review, parts.reviewWidth, parts.reviewRecord);
      } else {
        return;
      }
    } else {
      showMenuScreen(ctx, "", parts.modeName, description, total);
      runBarMenu(ctx.p, playMenuWithoutReview(), choice);
      if (choice != 1) return;
      playRun(ctx, headers, total, parts);
      choice = 2;
    }
  }
}

void runQuestionMenu(QuizContext& ctx, const InformationLines& information, RunState& run) {
  const bool hasInformation = std::any_of(information.begin(), information.end(),
                                          [](const std::string& line) { return !isBlank(line); });
  int choice = 1;
  if (!hasInformation) {
    runBarMenu(ctx.p, questionMenuWithoutInformation(), choice);
    // This menu has no "Information", so "Quit" is item 2 here and item 3 in the longer menu
    // below.
    if (choice == 2) run.keepGoing = false;
    return;
  }
  const BarMenuTable menu = questionMenuWithInformation();
  runBarMenu(ctx.p, menu, choice);
  // The choice is still 2 when the menu reopens, so the bar stands on "Information" again; 1 or 3
  // ends the loop.
  while (choice == 2) {
    showInformation(ctx, information);
    runBarMenu(ctx.p, menu, choice);
  }
  if (choice == 3) run.keepGoing = false;
}

}  // namespace lp
