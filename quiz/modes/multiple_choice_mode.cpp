// The multiple-choice mode: its entry, its questions and its review.
#include "quiz/modes/multiple_choice_mode.h"

#include <algorithm>

#include "common/cursor_shape.h"
#include "common/timed_wait.h"
#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"
#include "quiz/files/file_info_box.h"
#include "quiz/files/question_file.h"
#include "quiz/modes/modes.h"
#include "quiz/modes/multiple_choice_mode_menu.h"
#include "quiz/quiz_context.h"
#include "quiz/results/results.h"
#include "quiz/run/run_setup.h"
#include "quiz/screen/text_functions.h"

namespace lp {

namespace {

// Plays questions whose choices are shuffled anew each time they are asked. The mode's entry reads
// the count, the headers and the review list once, then hands the shared menu two lambdas, one
// asking a question and one showing a record's information. Asking runs in a fixed order: the
// record is read, its choices are laid out, the position picked is compared with the layout's
// correct position, and the score bar and the question menu follow.
constexpr uint8_t kLabelAttr = makeAttr(0, 7);
constexpr uint8_t kHighlightAttr = makeAttr(14, 4);
constexpr uint8_t kChoiceAttr = makeAttr(14, 1);
constexpr int kLabelCol = 6;
constexpr int kChoiceCol = 10;
constexpr int kFirstRow = 12;  // position p stands on row p + 11

std::string labelOf(int position) {
  // Position 1 gives " A." and position 5 gives " E."; the fixed width of three lets a redraw
  // cover the label before it.
  return std::string{' ', static_cast<char>('A' + position - 1), '.'};
}

void drawLabels(Platform& p, int count, int current) {
  for (int pos = 1; pos <= count; ++pos) {
    fastWrite(p.display, labelOf(pos), kLabelCol, kFirstRow + pos - 1,
              pos == current ? kHighlightAttr : kLabelAttr);
  }
}

void askChoiceQuestion(QuizContext& ctx, const QuestionFile& file,
                       const FileDescription& description, RunState& run, int question) {
  Platform& p = ctx.p;
  const ChoiceRecord record = readChoiceQuestion(file, question);
  showQuestionScreen(p, description.title, run.position, run.chosen, run.score, record.a,
                     QuestionScreenKind::MultipleChoice);
  const ChoiceLayout layout = layOutChoices(p, record);
  // Positions are compared, not texts, so the wording of the choices plays no part in the judging.
  if (pickChoicePosition(p, layout) == layout.correctPosition) {
    playCorrectTone(p);
    ++run.score;
  } else {
    playWrongBuzz(p);
  }
  updateScoreBar(p, run.score, run.chosen);
  runQuestionMenu(ctx, record.d, run);
}

}  // namespace

ChoiceLayout layOutChoices(Platform& p, const ChoiceRecord& question) {
  ChoiceLayout layout;
  for (size_t i = 1; i < question.b.size(); ++i) {
    if (!isBlank(question.b[i])) layout.choices.push_back(question.b[i]);
  }
  // Added last, the correct answer has the number count however many blank ones were skipped. It
  // is added without a test for blanks, so the list holds at least one choice.
  layout.choices.push_back(question.b[0]);
  const int count = static_cast<int>(layout.choices.size());
  while (static_cast<int>(layout.order.size()) < count) {
    const int r = randomFrom1To(p, count);
    // A number drawn before is thrown away and another is drawn, until each number from 1 to count
    // stands in the order once.
    if (std::find(layout.order.begin(), layout.order.end(), r) == layout.order.end())
      layout.order.push_back(r);
  }
  const auto correct = std::find(layout.order.begin(), layout.order.end(), count);
  // With three choices and the order 2, 3, 1, the correct one is number 3, found at index 1, so
  // the position is 2.
  layout.correctPosition = static_cast<int>(correct - layout.order.begin()) + 1;
  return layout;
}

int pickChoicePosition(Platform& p, const ChoiceLayout& layout) {
  const int count = static_cast<int>(layout.order.size());
  // The choice texts are drawn once here; the key loop below redraws just the labels to move the
  // highlight.
  for (int pos = 1; pos <= count; ++pos) {
    const std::string& choice =
        layout.choices[static_cast<size_t>(layout.order[static_cast<size_t>(pos - 1)] - 1)];
    fastWrite(p.display, labelOf(pos), kLabelCol, kFirstRow + pos - 1, kLabelAttr);
    fastWrite(p.display, choice, kChoiceCol, kFirstRow + pos - 1, kChoiceAttr);
  }
  int current = 1;
  for (;;) {
    drawLabels(p, count, current);
    const int code = readKey(p);
    if (code == keys::kUp || code == keys::kMouseUp) {
      current = current == 1 ? count : current - 1;
    } else if (code == keys::kDown || code == keys::kMouseDown) {
      current = current == count ? 1 : current + 1;
    } else if (code == keys::kEnter || code == keys::kLeftButton) {
      return current;
    }
  }
}

void runMultipleChoiceMode(QuizContext& ctx, const std::string& fileName) {
  Platform& p = ctx.p;
  seedRandomNumbers(p);
  const QuestionFile file = openQuestionFile(p, fileName);
  const int total = choiceQuestionCount(file.bytes);
  const QuestionFileHeaders headers = readChoiceHeaders(ctx, file);
  // Leaves before the start command runs, so a file without questions does not set it off.
  if (showIfUnplayable(ctx, kChoiceModeName, headers.description, total)) return;
  ReviewList review = choiceReviewList(file.bytes);
  setCursorShape(p, 'O');
  flushKeyboard(p);
  runIfMediaString(ctx, headers.startCommand);
  RecordModeParts parts;
  parts.modeName = kChoiceModeName;
  parts.reviewWidth = 40;
  // Both lambdas refer to this function's locals, so they must not be called after it returns; the
  // menu call below finishes first.
  parts.reviewRecord = [&](int recordNumber) {
    showInformation(ctx, readChoiceRecord(file, recordNumber).d);
  };
  parts.askQuestion = [&](RunState& run, int question) {
    askChoiceQuestion(ctx, file, headers.description, run, question);
  };
  runRecordModeMenu(ctx, headers, review, total, parts);
}

}  // namespace lp
