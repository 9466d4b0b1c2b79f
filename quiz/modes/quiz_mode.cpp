// The matching quiz mode: a quiz file's menu of play, review and quit, and
// a run of its questions page by page.
#include <optional>
#include <string>
#include <vector>

#include "common/cursor_shape.h"
#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/saved_area.h"
#include "quiz/files/file_info_box.h"
#include "quiz/files/question_file.h"
#include "quiz/files/quiz_file.h"
#include "quiz/modes/modes.h"
#include "quiz/modes/quiz_mode_page.h"
#include "quiz/quiz_context.h"
#include "quiz/results/results.h"
#include "quiz/run/run_setup.h"
#include "quiz/screen/any_key_bar.h"
#include "quiz/screen/bar_menu.h"
#include "quiz/screen/key_or_timeout.h"
#include "quiz/screen/title_screen.h"

namespace lp {

namespace {

constexpr int kMinimumQuestions = 2;
constexpr int kReviewListWidth = 60;
constexpr int kShortWaitMs = 10000;
constexpr int kLongWaitMs = 60000;

// What the mode holds while it plays one file.
struct QuizModeFile {
  QuestionFile file;
  QuestionFileHeaders headers;
  int total = 0;
};

void showInfoBox(Platform& p, const QuizModeFile& quiz) {
  const FileDescription& d = quiz.headers.description;
  showTitleScreen(p, "", true, kShadedPattern);
  showFileInfoBox(p, kQuizModeName, d.title, d.author, quiz.total, !d.author.empty());
}

// One review choice: the question's answer in a box just wide enough for it.
void showAnswer(Platform& p, const QuizModeFile& quiz, int question) {
  const std::string answer = readQuizQuestion(quiz.file, question).second;
  const int length = static_cast<int>(answer.size());
  const int col = (kScreenCols - length) / 2;
  constexpr uint8_t kAttr = makeAttr(15, 4);
  constexpr int kDoubleFrame = 2;
  setCursorShape(p, 'O');
  const bool saved = saveArea(p.display, col - 2, 19, col + length + 2, 21);
  drawBox(p.display, col - 2, 19, col + length + 2, 21, kAttr, kDoubleFrame);
  fastWrite(p.display, answer, col, 20, kAttr);
  showPressAnyKeyBar(p);
  waitForKeyOrTimeout(p, kLongWaitMs);
  if (saved) restoreArea(p.display);
}

void runReview(Platform& p, const QuizModeFile& quiz) {
  ReviewList list;
  list.table = quizReviewList(quiz.file);
  for (int k = 1; k <= list.table.count(); ++k)
    list.recordNumbers.push_back(static_cast<int>(kQuizHeaderRecords) - 1 + k);
  runReviewLoop(p, list, kReviewListWidth, [&](int recordNumber) {
    showAnswer(p, quiz, recordNumber - static_cast<int>(kQuizHeaderRecords) + 1);
  });
}

// "Play": the count, the draw, the opening text, then the pages while the
// learner goes on; the band's message only after the last page.
void playRun(QuizContext& ctx, const QuizModeFile& quiz) {
  Platform& p = ctx.p;
  RunState run;
  run.total = quiz.total;
  const std::optional<int> chosen = askQuestionCount(ctx, quiz.total, kMinimumQuestions);
  if (!chosen || *chosen < kMinimumQuestions) return;
  run.chosen = *chosen;
  DrawTable table;
  drawQuestionNumbers(p, run.chosen, quiz.total, table);
  const std::vector<int> plan = quizPagePlan(run.chosen);
  const FileDescription& description = quiz.headers.description;
  showOpeningText(p, quiz.headers.opening, description.title);
  int drawn = 0;
  for (size_t page = 0; page < plan.size() && run.keepGoing; ++page) {
    run.position = static_cast<int>(page) + 1;
    std::vector<QuizRecord> questions;
    for (int i = 0; i < plan[page]; ++i)
      questions.push_back(readQuizQuestion(quiz.file, table.at(++drawn)));
    playQuizPage(p, description.title, questions, run);
  }
  if (run.keepGoing) finishRun(ctx, description, run);
}

}  // namespace

void runQuizMode(QuizContext& ctx, const std::string& fileName) {
  Platform& p = ctx.p;
  seedRandomNumbers(p);
  setCursorShape(p, 'O');
  QuizModeFile quiz;
  quiz.file = openQuestionFile(p, fileName);
  quiz.total = quizQuestionCount(quiz.file.bytes);
  quiz.headers = readQuizHeaders(ctx, quiz.file);

  if (quiz.total < kMinimumQuestions) {
    showInfoBox(p, quiz);
    fastWrite(p.display, "Press any key to continue.", 28, 24, makeAttr(15, 0));
    waitForKeyOrTimeout(p, kShortWaitMs);
    return;
  }

  runIfMediaString(ctx, quiz.headers.startCommand);

  // The bar stands on "Quit" after a run, on the last item chosen otherwise.
  int choice = 1;
  for (;;) {
    showInfoBox(p, quiz);
    if (ctx.flags.noReview) {
      runBarMenu(p, playMenuWithoutReview(), choice);
      if (choice != 1) return;
      playRun(ctx, quiz);
      choice = 2;
    } else {
      runBarMenu(p, playMenuWithReview(), choice);
      if (choice == 3) return;
      if (choice == 1) {
        playRun(ctx, quiz);
        choice = 3;
      } else {
        runReview(p, quiz);
      }
    }
  }
}

}  // namespace lp
