// «#QT,T,name»: the multiple-choice test of a .LNT file. Each question shows
// its choices in a random order, optionally with a HINT item; practice tests
// repeat a wrong pick, the others allow two tries or one and end on the
// results.
#include <algorithm>
#include <string>
#include <vector>

#include "common/message_box.h"
#include "common/timed_wait.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/lesson_settings.h"
#include "engine/state/engine_state.h"
#include "engine/text/title.h"
#include "features/questions/pick_choice.h"
#include "features/quizzes/lesson_file_open.h"
#include "features/quizzes/quizzes.h"
#include "features/quizzes/test_file.h"
#include "platform/front_end.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/popup.h"

namespace lp {

namespace {

// Runs a multiple-choice test from the loaded bytes of its file to the closing screen.
// runMultipleChoiceTest parses the file first and refuses it before any question if it is not a
// test or holds too many questions. It then shows the intro hint, if there is one, and asks the
// questions in file order. Each question is drawn on a fresh screen and loops over picks until it
// is settled as right or wrong. The count of wrong results goes to showResults, which only types 2
// and 3 reach.
constexpr uint8_t kTextAttr = 0x0E;  // yellow on black
constexpr size_t kHintLabelChars = 10;
constexpr int kMaxHintWidth = 75;  // a wider box would leave the screen

enum class Result { None, Right, Wrong };

// The title travels through currentLine, which drawTitle works from, so the previous currentLine
// is overwritten here. The screen is cleared first, so whatever the last question left is gone
// before the title is drawn.
void showTitleScreen(EngineContext& ctx, const std::string& title) {
  setTextColours(ctx, 14, 0);
  clearScreen(ctx.p.display, kTextAttr);
  ctx.state.currentLine = title;
  drawTitle(ctx);
}

// The display order of C choices: random numbers until an unused one comes up.
std::vector<int> drawChoiceOrder(Platform& p, int c) {
  p.random.seed(p.frontEnd.randomSeed());
  std::vector<int> order;
  // One slot more than c, so that choices 1 to c index it directly; slot 0 stays unused.
  std::vector<bool> used(static_cast<size_t>(c) + 1, false);
  for (int line = 1; line <= c; ++line) {
    int choice = 0;
    // The loop can end because fewer than c choices are used whenever a line is still to be
    // filled. For c = 3, the draws 3, 3, 1, 2 give the order {3, 1, 2}.
    do {
      choice = 1 + p.random.below(c);
    } while (used[static_cast<size_t>(choice)]);
    used[static_cast<size_t>(choice)] = true;
    order.push_back(choice);
  }
  return order;
}

// The row of choice line LINE (1-based) of C choices.
int choiceRow(int c, int line) {
  // Up to three choices are spread over rows 16, 18 and 20. Four take rows 17 to 20, five 17 to
  // 21, and six start a row earlier at 16 to 21, so row 23 stays free for the hint item.
  if (c <= 3) return 16 + 2 * (line - 1);
  return (c == 6 ? 16 : 17) + line - 1;
}

Result askQuestion(EngineContext& ctx, const TestFile& test, const TestQuestion& q) {
  Platform& p = ctx.p;
  showTitleScreen(ctx, test.quizTitle);
  size_t longest = 0;
  for (const std::string& line : q.questionLines) longest = std::max(longest, line.size());
  const int qCount = static_cast<int>(q.questionLines.size());
  for (int i = 1; i <= qCount; ++i) {
    // The lines share one left edge that centres the longest: 20 characters start at column 30.
    // Fewer than five lines start at row 6, otherwise at row 5, so eight lines end on row 12,
    // above the choices.
    fastWrite(p.display, q.questionLines[static_cast<size_t>(i - 1)],
              (80 - static_cast<int>(longest)) / 2, 4 + i + (qCount < 5 ? 1 : 0), kTextAttr);
  }
  const int c = static_cast<int>(q.choices.size());
  const std::vector<int> order = drawChoiceOrder(p, c);
  const int correctLine =
      static_cast<int>(std::find(order.begin(), order.end(), 1) - order.begin()) + 1;
  ChoiceCursor cursor;
  for (int line = 1; line <= c; ++line) {
    const int row = choiceRow(c, line);
    cursor.labels.push_back({choiceLabel(static_cast<char>('A' + line - 1)), 3, row});
    fastWrite(p.display, q.choices[static_cast<size_t>(order[static_cast<size_t>(line - 1)] - 1)],
              7, row, kTextAttr);
  }
  // The hint item follows the last choice, so its number is c + 1. Without a hint it is 0, which
  // matches no item because items count from 1.
  const int hintItem = q.hint ? c + 1 : 0;
  if (q.hint) {
    cursor.labels.push_back(
        {ctx.settings.textHint.substr(0, std::min(kHintLabelChars, ctx.settings.textHint.size())),
         3, 23});
  }
  writeSelectHelp(p, ctx.settings.textSelectHelp);
  cursor.highestLetter = 'F';
  cursor.unselectedAttr = 0x70;
  cursor.selectedAttr = 0x4F;
  cursor.pauseMs = 50;
  int at = 1;
  int wrongPicks = 0;
  for (;;) {
    at = pickChoice(p, cursor, at).value_or(at);
    // Tested before the answer, so reading the hint neither sounds a tone nor uses up a try.
    if (at == hintItem) {
      showHintBox(ctx, *q.hint);
      continue;
    }
    if (at == correctLine) {
      chimeTone(p);
      return Result::Right;
    }
    buzzTone(p);
    // Type 3 fails on the first wrong pick and type 2 on the second; wrongPicks is counted for
    // type 2 alone. With other types the loop goes on until the right line is picked, so they
    // never return Wrong.
    if (test.quizType == 3 || (test.quizType == 2 && ++wrongPicks == 2)) return Result::Wrong;
  }
}

}  // namespace

void showHintBox(EngineContext& ctx, const TestHint& hint) {
  Platform& p = ctx.p;
  const int h = static_cast<int>(hint.lines.size());
  // The width byte can be as large as 255. At the limit of 75 the frame runs from column 1 to
  // column 79.
  const int w = std::min<int>(hint.width, kMaxHintWidth);
  // Centres the box by its line count: one line gives rows 12 to 15, and the maximum of 16 gives
  // rows 4 to 22.
  const int top = (17 - h) / 2 + 4;
  const int left = (77 - w) / 2;
  PopupFrame frame;
  frame.col1 = left;
  frame.row1 = top;
  frame.col2 = left + w + 3;
  frame.row2 = top + h + 2;
  frame.attr = 0x4E;
  frame.frameStyle = 2;
  const bool opened = openPopup(p, frame);
  for (int i = 1; i <= h; ++i) {
    fastWrite(p.display, hint.lines[static_cast<size_t>(i - 1)], left + 2, top + i, 0x4E);
  }
  waitForKey(p);
  // If the pop-up did not open, the text is still written and the key awaited, but there is
  // nothing to close.
  if (opened) closePopup(p.display);
}

void runMultipleChoiceTest(EngineContext& ctx) {
  static constexpr LessonFileKind kTestKind{".LNT", "I cannot find the Test file ",
                                            " is not a LN Test file", kTestSignature};
  std::string name;
  const std::optional<std::vector<uint8_t>> bytes = openLessonFile(ctx, kTestKind, name);
  if (!bytes) return;
  const TestFileParse parse = parseTestFile(*bytes);
  if (parse.status == TestFileStatus::NotTestFile) {
    refuseLessonFile(ctx, "The file " + name + " is not a LN Test file");
    return;
  }
  if (parse.status == TestFileStatus::TooManyQuestions) {
    refuseLessonFile(ctx, name + " holds more than " + std::to_string(kMaxTestQuestions) +
                              " questions; a test holds " + std::to_string(kMaxTestQuestions) +
                              ".");
    return;
  }
  EngineState& s = ctx.state;
  const TestFile& test = parse.test;
  // Kept for the restore at the end, because the test and its results screen draw titles of their
  // own.
  const std::string title = s.titleText;
  ctx.p.display.cursor.visible = false;
  showTitleScreen(ctx, test.quizTitle);
  if (test.introHint) showHintBox(ctx, *test.introHint);
  int wrong = 0;
  for (const TestQuestion& q : test.questions) {
    wrong += askQuestion(ctx, test, q) == Result::Wrong;
  }
  // Damage in the grade texts also ends here, after all the questions. Damage in the header or
  // intro hint leaves the question list empty, so only the title comes before this message.
  if (parse.status == TestFileStatus::Damaged) {
    // The questions before the damage have been asked; no score is given.
    refuseLessonFile(ctx, name + " is damaged.");
  } else if (test.quizType == 2 || test.quizType == 3) {
    // Four questions with one wrong give a score of 8, as 7.5 is rounded upward.
    showResults(ctx, static_cast<int>(test.questions.size()), wrong, test.gradeTexts);
  } else {
    clearScreen(ctx.p.display, kTextAttr);
  }
  s.titleText = title;
}

}  // namespace lp
