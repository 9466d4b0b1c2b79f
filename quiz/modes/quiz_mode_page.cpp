// The matching quiz's page plan and one page's play.
#include "quiz/modes/quiz_mode_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"
#include "quiz/results/results.h"
#include "quiz/run/run_setup.h"
#include "quiz/screen/bar_menu.h"
#include "quiz/screen/title_screen.h"

namespace lp {

namespace {

// Splits a run into pages and plays one page of matching. A page shuffles its answers, draws both
// fields, then takes one question and one answer per step until each question has been used. Both
// pickers go through readKeyAt, which redraws a field's labels before it waits for a key, so
// changing the current item is enough to move the highlight. Matches are judged by number, not by
// text: the order array maps an answer's position to its question. Items and slots count from 1,
// which leaves index 0 of the arrays unused.
constexpr int kItemCol = 10;
constexpr int kTextCol = 14;
constexpr int kUpperFirstRow = 3;   // item i stands on row i + 2
constexpr int kLowerFirstRow = 11;  // item i stands on row i + 10
constexpr int kNoFrame = 0;

constexpr uint8_t kUpperFieldAttr = makeAttr(0, 7);
constexpr uint8_t kLowerFieldAttr = makeAttr(15, 0);
constexpr uint8_t kUpperLabelAttr = makeAttr(7, 0);
constexpr uint8_t kLowerLabelAttr = makeAttr(0, 7);
constexpr uint8_t kHighlightAttr = makeAttr(14, 4);
constexpr uint8_t kQuestionAttr = makeAttr(0, 7);
constexpr uint8_t kAnswerAttr = makeAttr(7, 0);
constexpr uint8_t kChosenQuestionAttr = makeAttr(129, 7);  // blinking blue on white
constexpr uint8_t kMatchedQuestionAttr = makeAttr(1, 7);
constexpr uint8_t kHelpBarAttr = makeAttr(0, 3);

const std::string kHelpBarText =
    "Use Arrow keys or Mouse to move.  <ENTER> or Mouse Left Button to select.";

std::string itemLabel(int item) {
  return std::string{' ', static_cast<char>('A' + item - 1), '.'};
}

int upperRow(int item) {
  return kUpperFirstRow + item - 1;
}
int lowerRow(int item) {
  return kLowerFirstRow + item - 1;
}

// One step up or down through items 1 to N, going round at both ends.
int stepUp(int item, int n) {
  return item <= 1 ? n : item - 1;
}
int stepDown(int item, int n) {
  return item >= n ? 1 : item + 1;
}

void drawPageScreen(Platform& p, std::string_view title) {
  Display& d = p.display;
  showTitleScreen(p, title, true, kShadedPattern);
  drawBox(d, 10, 3, 70, 10, kUpperFieldAttr, kNoFrame);
  drawScorePanel(p);
  drawBox(d, 10, 11, 70, 18, kLowerFieldAttr, kNoFrame);
  clearArea(d, 1, 24, kScreenCols, 25, kHelpBarAttr);
  fastWrite(d, kHelpBarText, 5, 24, kHelpBarAttr);
}

// Positions 1 to N of the answer field each take a random slot not taken yet.
std::array<int, kQuizPageSize + 1> shuffledOrder(Platform& p, int n) {
  std::array<int, kQuizPageSize + 1> order{};
  std::array<bool, kQuizPageSize + 1> taken{};
  for (int position = 1; position <= n; ++position) {
    int slot = 0;
    // A free slot is always left to find: when position 3 is filled, just two of the n slots are
    // taken.
    do {
      slot = randomFrom1To(p, n);
    } while (taken[static_cast<size_t>(slot)]);
    taken[static_cast<size_t>(slot)] = true;
    // With 3, 1, 2 at indexes 1 to 3, the answer to question 3 stands beside label A.
    order[static_cast<size_t>(position)] = slot;
  }
  return order;
}

// A field's labels with the current item highlighted, then the next key.
int readKeyAt(Platform& p, int n, int current, int (*row)(int), uint8_t plainAttr) {
  // The row function and the plain colour are what tell the two fields apart, so one loop serves
  // both.
  for (int item = 1; item <= n; ++item)
    fastWrite(p.display, itemLabel(item), kItemCol, row(item),
              item == current ? kHighlightAttr : plainAttr);
  return readKey(p);
}

// The question the learner picks: one not matched yet.
int chooseQuestion(Platform& p, int n, int& q, const std::array<bool, kQuizPageSize + 1>& matched) {
  // The caller's q is both the starting highlight and the result, so the next pick begins where
  // the last one ended. At least one question must be unmatched or this would never return;
  // playQuizPage keeps to that by calling it n times and marking one question after each call.
  for (;;) {
    switch (readKeyAt(p, n, q, upperRow, kUpperLabelAttr)) {
      case keys::kUp:
      case keys::kMouseUp:
        q = stepUp(q, n);
        break;
      case keys::kDown:
      case keys::kMouseDown:
        q = stepDown(q, n);
        break;
      case keys::kEnter:
      case keys::kLeftButton:
        // A question matched already cannot be chosen again: the highlight goes on down.
        if (!matched[static_cast<size_t>(q)]) return q;
        q = stepDown(q, n);
        break;
      default:
        break;
    }
  }
}

// The answer the learner picks; an answer used already may be picked again.
int chooseAnswer(Platform& p, int n) {
  // The highlight starts at A for each question, while the one in the question field stays where
  // it was.
  int a = 1;
  for (;;) {
    switch (readKeyAt(p, n, a, lowerRow, kLowerLabelAttr)) {
      case keys::kUp:
      case keys::kMouseUp:
        a = stepUp(a, n);
        break;
      case keys::kDown:
      case keys::kMouseDown:
        a = stepDown(a, n);
        break;
      case keys::kEnter:
      case keys::kLeftButton:
        return a;
      default:
        break;
    }
  }
}

}  // namespace

std::vector<int> quizPagePlan(int chosen) {
  if (chosen < 1) return {};
  if (chosen <= kQuizPageSize) return {chosen};
  // More than eight questions give at least one full page, so plan.back() below has a page to
  // change. For 19 this makes two pages of 8 with a rest of 3.
  std::vector<int> plan(static_cast<size_t>(chosen / kQuizPageSize), kQuizPageSize);
  const int rest = chosen % kQuizPageSize;
  // A rest of seven stands as its own page: 15 questions give 8 and 7.
  if (rest == kQuizPageSize - 1) {
    plan.push_back(rest);
  } else if (rest > 0) {
    const int last = rest + kQuizPageSize;
    // The last full page and the rest are shared out, the odd question going to the earlier page.
    // For 19, 3 + 8 = 11 becomes 6 and 5, so the plan is 8, 6, 5. The smallest rest, 1, gives 5
    // and 4.
    plan.back() = last / 2 + last % 2;
    plan.push_back(last / 2);
  }
  return plan;
}

void playQuizPage(Platform& p, std::string_view title, std::span<const QuizRecord> questions,
                  RunState& run) {
  // The arrays have room for slots 1 to 8, so questions past the eighth are left out.
  const int n = static_cast<int>(std::min(questions.size(), static_cast<size_t>(kQuizPageSize)));
  Display& d = p.display;
  drawPageScreen(p, title);
  updateScoreBar(p, run.score, run.chosen);
  const auto order = shuffledOrder(p, n);
  const auto question = [&](int slot) -> const QuizRecord& {
    return questions[static_cast<size_t>(slot - 1)];
  };
  for (int i = 1; i <= n; ++i) {
    fastWrite(d, itemLabel(i), kItemCol, upperRow(i), kUpperLabelAttr);
    fastWrite(d, question(i).first, kTextCol, upperRow(i), kQuestionAttr);
    fastWrite(d, itemLabel(i), kItemCol, lowerRow(i), kLowerLabelAttr);
    fastWrite(d, question(order[static_cast<size_t>(i)]).second, kTextCol, lowerRow(i),
              kAnswerAttr);
  }

  std::array<bool, kQuizPageSize + 1> matched{};
  int q = 1;
  // A step uses up its question whether the match is right or wrong, so n steps end the page.
  // Answers are not used up, but one given to several questions scores for one of them at most.
  for (int step = 1; step <= n; ++step) {
    q = chooseQuestion(p, n, q, matched);
    fastWrite(d, question(q).first, kTextCol, upperRow(q), kChosenQuestionAttr);
    // chooseAnswer redraws the lower labels alone, so the question's highlight has to be taken off
    // here.
    fastWrite(d, itemLabel(q), kItemCol, upperRow(q), kUpperLabelAttr);
    const int a = chooseAnswer(p, n);
    fastWrite(d, question(q).first, kTextCol, upperRow(q), kMatchedQuestionAttr);
    matched[static_cast<size_t>(q)] = true;
    fastWrite(d, itemLabel(a), kItemCol, lowerRow(a), kLowerLabelAttr);
    if (order[static_cast<size_t>(a)] == q) {
      playCorrectTone(p);
      ++run.score;
    } else {
      playWrongBuzz(p);
    }
    updateScoreBar(p, run.score, run.chosen);
  }

  int choice = 1;
  runBarMenu(p, questionMenuWithoutInformation(), choice);
  // The caller's page loop tests this flag, so "Quit" drops the pages still to come and the run's
  // finish.
  if (choice == 2) run.keepGoing = false;
}

}  // namespace lp
