// «#QT,Q,name»: the matching quiz of a .LNQ file. Left items are matched
// with the right items, shown in a random order; practice quizzes repeat a
// wrong match, the others allow two tries or one and end on the results.
#include <algorithm>
#include <string>
#include <vector>

#include "common/timed_wait.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/lesson_settings.h"
#include "engine/state/engine_state.h"
#include "engine/text/title.h"
#include "features/questions/pick_choice.h"
#include "features/quizzes/lesson_file_open.h"
#include "features/quizzes/quiz_file.h"
#include "features/quizzes/quizzes.h"
#include "platform/front_end.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

// Plays a matching quiz read from a file: the learner picks a left item, then the line of its
// partner among the shuffled right items. runMatchingQuiz opens and parses the file, and playQuiz
// sets up a QuizRun that the drawing and picking functions share. Each round goes through
// pickLeftItem and then matchLeftItem, until every left item has a given letter. Ctrl-Q in either
// pick ends the quiz as aborted, without results. Items and lines are numbered from 1, so vector
// accesses subtract 1.
constexpr uint8_t kLabelAttr = 0x0F;     // white on black
constexpr uint8_t kItemAttr = 0x0E;      // yellow on black
constexpr uint8_t kBlinkingAttr = 0x8F;  // blinking white on black
constexpr uint8_t kMatchedAttr = 0xCF;   // blinking white on red
constexpr uint8_t kSelectedAttr = 0x4F;  // white on red
constexpr uint8_t kAlreadyAttr = 0x4E;   // yellow on red
constexpr int kAlreadyAnsweredMs = 2000;
constexpr int kMatchShownMs = 1000;

// What a wrong match leads to: Repeat lets the learner pick again without limit, Two makes the
// second wrong pick final, One the first.
enum class Tries { Repeat, Two, One };

Tries triesOf(uint8_t quizType) {
  if (quizType == 2) return Tries::Two;
  if (quizType == 3) return Tries::One;
  return Tries::Repeat;  // type 1, and any type the authoring tool does not write
}

// The state of one play-through. It refers to the quiz without owning it, so the parsed quiz must
// outlive the run. The member order matters, as playQuiz fills the struct by position.
struct QuizRun {
  const MatchingQuiz& quiz;
  int n;
  std::vector<int> displayOrder;  // display line p (0-based) shows right item displayOrder[p]
  std::vector<char> answerKey;    // per left item: the letter of its partner's line
  // Set as soon as a left item is picked, before its match is final.
  std::vector<bool> taken;
  std::vector<char> given;  // 0: none yet
  ChoiceCursor left, right;
};

int rowOf(const QuizRun& run, int line) {
  // Up to five pairs use every second row, so five lie on rows 10 to 18. Six or more are on
  // consecutive rows: ten fill rows 10 to 19.
  return 10 + (line - 1) * (run.n <= 5 ? 2 : 1);
}

void drawLeftItem(Platform& p, const QuizRun& run, int item, uint8_t attr) {
  fastWrite(p.display, run.quiz.leftItems[static_cast<size_t>(item - 1)], run.quiz.leftColumn + 4,
            rowOf(run, item), attr);
}

void drawRightItem(Platform& p, const QuizRun& run, int line, uint8_t attr) {
  // A right item is addressed by its line on the screen; displayOrder turns that into its number
  // in the file.
  const int item = run.displayOrder[static_cast<size_t>(line - 1)];
  fastWrite(p.display, run.quiz.rightItems[static_cast<size_t>(item - 1)], run.quiz.rightColumn + 4,
            rowOf(run, line), attr);
}

// For each display line, random item numbers until an unused one comes up.
std::vector<int> drawDisplayOrder(Platform& p, int n) {
  p.random.seed(p.frontEnd.randomSeed());
  std::vector<int> order;
  // One slot more than n lets the 1-based item numbers index directly; slot 0 stays unused. Before
  // each line is drawn at least one item is still free, so the inner loop has a number to find.
  std::vector<bool> used(static_cast<size_t>(n) + 1, false);
  for (int line = 1; line <= n; ++line) {
    int item = 0;
    do {
      item = 1 + p.random.below(n);
    } while (used[static_cast<size_t>(item)]);
    used[static_cast<size_t>(item)] = true;
    order.push_back(item);
  }
  return order;
}

void drawQuizScreen(EngineContext& ctx, const QuizRun& run) {
  Platform& p = ctx.p;
  const MatchingQuiz& q = run.quiz;
  setTextColours(ctx, 14, 0);
  clearScreen(p.display, kItemAttr);
  // The title is handed to drawTitle through currentLine, replacing the command's argument, which
  // has already been used to open the file.
  ctx.state.currentLine = q.quizTitle;
  drawTitle(ctx);
  for (int i = 0; i < 3; ++i) {
    fastWrite(p.display, q.instructions[static_cast<size_t>(i)], q.instructionColumn, 5 + i,
              kItemAttr);
  }
  for (int line = 1; line <= run.n; ++line) {
    const int row = rowOf(run, line);
    fastWrite(p.display, std::string{static_cast<char>('A' + line - 1), '.'}, q.leftColumn, row,
              kLabelAttr);
    drawLeftItem(p, run, line, kItemAttr);
    fastWrite(p.display, std::string{static_cast<char>('a' + line - 1), '.'}, q.rightColumn, row,
              kLabelAttr);
    drawRightItem(p, run, line, kItemAttr);
  }
}

// Needs run.n set, because both the number of labels and their rows depend on it. Letters up to J
// are recognised, and pickChoice ignores those beyond the last label. Left labels are capitals and
// right ones small, but either case may be typed.
ChoiceCursor labelsAt(const QuizRun& run, int col, char firstLetter) {
  ChoiceCursor cursor;
  for (int line = 1; line <= run.n; ++line) {
    cursor.labels.push_back(
        {std::string{static_cast<char>(firstLetter + line - 1), '.'}, col, rowOf(run, line)});
  }
  cursor.highestLetter = 'J';
  cursor.unselectedAttr = kLabelAttr;
  cursor.selectedAttr = kSelectedAttr;
  cursor.pauseMs = 50;
  cursor.ctrlQAborts = true;
  return cursor;
}

// A left item not matched yet, or nothing when the learner aborts.
std::optional<int> pickLeftItem(EngineContext& ctx, QuizRun& run) {
  Platform& p = ctx.p;
  for (;;) {
    writeSelectHelp(p, ctx.settings.textSelectHelp);
    const std::optional<int> c = pickChoice(p, run.left);
    if (!c) return std::nullopt;
    if (!run.taken[static_cast<size_t>(*c - 1)]) {
      // Marked now, so that choosing this item in a later round brings the notice instead of a
      // second match.
      run.taken[static_cast<size_t>(*c - 1)] = true;
      drawLeftItem(p, run, *c, kBlinkingAttr);
      return c;
    }
    std::string notice = ctx.settings.textAlreadyAnswered;
    // Padded to the full 80 columns so that the notice colours the whole row. Writing the same
    // text again in black on black then hides it.
    notice.resize(80, ' ');
    fastWrite(p.display, notice, 1, 24, kAlreadyAttr);
    waitTimed(p, kAlreadyAnsweredMs);
    fastWrite(p.display, notice, 1, 24, 0x00);
  }
}

// Matches left item C until the match is final; false when the learner aborts.
bool matchLeftItem(EngineContext& ctx, QuizRun& run, int c) {
  Platform& p = ctx.p;
  const size_t k = static_cast<size_t>(c - 1);
  int wrongPicks = 0;
  for (;;) {
    writeSelectHelp(p, ctx.settings.textSelectHelp);
    const std::optional<int> line = pickChoice(p, run.right);
    if (!line) return false;
    const char letter = static_cast<char>('A' + *line - 1);
    bool final = false;
    // The key holds capital letters, so the picked line is turned into one too, although the right
    // labels are shown in small letters.
    if (letter == run.answerKey[k]) {
      run.given[k] = letter;
      chimeTone(p);
      drawLeftItem(p, run, c, kLabelAttr);
      drawRightItem(p, run, *line, kMatchedAttr);
      waitTimed(p, kMatchShownMs);
      drawRightItem(p, run, *line, kItemAttr);
      final = true;
    } else {
      buzzTone(p);
      const Tries tries = triesOf(run.quiz.quizType);
      // wrongPicks is counted only for Two: the first wrong pick makes it 1 and the loop goes on,
      // the second makes it 2 and the wrong letter is recorded. With Repeat neither condition
      // holds, so only a right match ends the loop.
      if (tries == Tries::One || (tries == Tries::Two && ++wrongPicks == 2)) {
        run.given[k] = letter;
        drawLeftItem(p, run, c, kLabelAttr);
        final = true;
      }
    }
    // pickChoice leaves the chosen label highlighted, so the right column is put back to plain
    // here. The highlighted left label is redrawn when the next left pick starts.
    for (const ChoiceLabel& label : run.right.labels) {
      fastWrite(p.display, label.text, label.col, label.row, kLabelAttr);
    }
    if (final) return true;
  }
}

// Plays QUIZ; false when the learner aborted it.
bool playQuiz(EngineContext& ctx, const MatchingQuiz& quiz) {
  Platform& p = ctx.p;
  QuizRun run{quiz, quiz.pairCount, {}, {}, {}, {}, {}, {}};
  // The order must be drawn before the key, which is its inverse.
  run.displayOrder = drawDisplayOrder(p, run.n);
  run.answerKey.assign(static_cast<size_t>(run.n), 0);
  for (int line = 1; line <= run.n; ++line) {
    // With the display order 3, 1, 2, line A shows item 3, B item 1 and C item 2. The key for left
    // items 1, 2, 3 is therefore B, C, A.
    run.answerKey[static_cast<size_t>(run.displayOrder[static_cast<size_t>(line - 1)] - 1)] =
        static_cast<char>('A' + line - 1);
  }
  run.taken.assign(static_cast<size_t>(run.n), false);
  run.given.assign(static_cast<size_t>(run.n), 0);
  run.left = labelsAt(run, quiz.leftColumn, 'A');
  run.right = labelsAt(run, quiz.rightColumn, 'a');
  drawQuizScreen(ctx, run);
  // A zero in given marks an open item. Each completed round fills exactly one, and an item is
  // taken in the same round, so an untaken item remains to be picked while the loop runs.
  while (std::find(run.given.begin(), run.given.end(), '\0') != run.given.end()) {
    const std::optional<int> c = pickLeftItem(ctx, run);
    if (!c || !matchLeftItem(ctx, run, *c)) return false;
  }
  // A Repeat quiz finishes only with right matches, so there is nothing to grade and the screen is
  // just cleared.
  if (triesOf(quiz.quizType) == Tries::Repeat) {
    clearScreen(p.display, p.display.textAttr);
    return true;
  }
  int wrong = 0;
  // Each comparison adds 0 or 1, giving the number of left items whose final letter differs from
  // the key.
  for (size_t k = 0; k < run.given.size(); ++k) wrong += run.given[k] != run.answerKey[k];
  showResults(ctx, run.n, wrong, quiz.gradeTexts);
  return true;
}

}  // namespace

void runMatchingQuiz(EngineContext& ctx) {
  static constexpr LessonFileKind kQuizKind{".LNQ", "I cannot find the Quizfile ",
                                            " is not a LN Quiz file", kQuizSignature};
  std::string name;
  const std::optional<std::vector<uint8_t>> bytes = openLessonFile(ctx, kQuizKind, name);
  if (!bytes) return;
  // A matching signature does not settle the contents, so the pair count and the structure are
  // checked before play. Each failure shows its own message and stops the chapter.
  const QuizFileParse parse = parseQuizFile(*bytes);
  switch (parse.status) {
    case QuizFileStatus::Ok:
      break;
    case QuizFileStatus::NotQuizFile:
      refuseLessonFile(ctx, "The file " + name + " is not a LN Quiz file");
      return;
    case QuizFileStatus::BadPairCount:
      refuseLessonFile(ctx, name + " holds " + std::to_string(parse.pairCountByte) +
                                " pairs; a quiz holds 1 to " + std::to_string(kMaxQuizPairs) + ".");
      return;
    case QuizFileStatus::Damaged:
      refuseLessonFile(ctx, name + " is damaged.");
      return;
  }
  EngineState& s = ctx.state;
  // Copied before play, because drawing the quiz screen puts up the quiz's own title.
  const std::string title = s.titleText;
  ctx.p.display.cursor.visible = false;
  // After an abort the title stays the quiz's.
  if (playQuiz(ctx, parse.quiz)) s.titleText = title;
}

}  // namespace lp
