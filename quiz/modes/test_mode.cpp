// The test mode: its entry, its questions and its review.
#include "quiz/modes/test_mode.h"

#include "common/cursor_shape.h"
#include "common/timed_wait.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"
#include "quiz/files/file_info_box.h"
#include "quiz/files/question_file.h"
#include "quiz/files/test_file.h"
#include "quiz/modes/answer_editor.h"
#include "quiz/modes/modes.h"
#include "quiz/modes/multiple_choice_mode_menu.h"
#include "quiz/modes/test_mode_judging.h"
#include "quiz/quiz_context.h"
#include "quiz/results/results.h"
#include "quiz/run/run_setup.h"
#include "quiz/screen/text_functions.h"

namespace lp {

namespace {

// Asks questions whose answers are typed in, then judges them against the record. The mode's entry
// reads the count, the headers and the review list once and gives the menu shared with the
// multiple-choice mode its two callbacks. For each question a blank answer is edited in place, the
// record's answer is shown below it, and then come the sound, the score and the question menu.
constexpr uint8_t kHelpAttr = makeAttr(0, 3);
constexpr uint8_t kModelAnswerAttr = makeAttr(15, 1);
constexpr int kModelAnswerRow = 15;

void askTestQuestion(QuizContext& ctx, const QuestionFile& file, const FileDescription& description,
                     RunState& run, int question) {
  Platform& p = ctx.p;
  const TestRecord record = readTestQuestion(file, question);
  showQuestionScreen(p, description.title, run.position, run.chosen, run.score, record.a,
                     QuestionScreenKind::Test);
  // The editor never changes the length, so the string must start at full width; an empty one
  // would take no typing. The judging therefore gets the answer with its trailing spaces.
  std::string answer(static_cast<size_t>(kAnswerChars), ' ');
  showAnswerHelp(p);
  editAnswer(p, answer, kAnswerCol, kAnswerRow);
  // Drawn after the editor returns, so it is not on the screen while the learner types. The
  // judging below uses another field of the record.
  fastWrite(p.display, record.b1, kAnswerCol, kModelAnswerRow, kModelAnswerAttr);
  if (isAnswerCorrect(answer, record.k)) {
    playCorrectTone(p);
    ++run.score;
  } else {
    playWrongBuzz(p);
  }
  updateScoreBar(p, run.score, run.chosen);
  runQuestionMenu(ctx, record.d, run);
}

}  // namespace

void showAnswerHelp(Platform& p) {
  // Starting from a std::string makes each + join text; a plain char added to a literal would move
  // a pointer instead.
  const std::string keysLine = std::string(1, '\x1a') + " Cursor Right  " + '\x1b' +
                               " Cursor Left   BkSp   END   HOME   DEL";
  fastWrite(p.display, centreText("Type in your answer then press <ENTER> to continue.", 80), 1, 24,
            kHelpAttr);
  fastWrite(p.display, centreText(keysLine, 80), 1, 25, kHelpAttr);
}

void runTestMode(QuizContext& ctx, const std::string& fileName) {
  Platform& p = ctx.p;
  setCursorShape(p, 'O');
  seedRandomNumbers(p);
  const QuestionFile file = openQuestionFile(p, fileName);
  const int total = testQuestionCount(file.bytes);
  const QuestionFileHeaders headers = readTestHeaders(ctx, file);
  // A file without questions leaves here, before its start command could run.
  if (showIfUnplayable(ctx, kTestModeName, headers.description, total)) return;
  ReviewList review = testReviewList(file.bytes);
  flushKeyboard(p);
  runIfMediaString(ctx, headers.startCommand);
  RecordModeParts parts;
  parts.modeName = kTestModeName;
  parts.reviewWidth = 42;
  parts.reviewRecord = [&](int recordNumber) {
    showInformation(ctx, readTestRecord(file, recordNumber).d);
  };
  parts.askQuestion = [&](RunState& run, int question) {
    askTestQuestion(ctx, file, headers.description, run, question);
  };
  runRecordModeMenu(ctx, headers, review, total, parts);
}

}  // namespace lp
