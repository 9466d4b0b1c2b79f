// The score panel, the bar, the answer sounds, the result message and the
// review loop.
#include "quiz/results/results.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sound/speaker.h"
#include "platform/toolkit/fast_write.h"
#include "quiz/files/question_file.h"
#include "quiz/quiz_context.h"
#include "quiz/run/run_setup.h"
#include "quiz/screen/any_key_bar.h"
#include "quiz/screen/key_or_timeout.h"
#include "quiz/screen/list_chooser.h"
#include "quiz/screen/text_functions.h"
#include "quiz/screen/title_screen.h"

namespace lp {
namespace {

// Turns a score into a rounded percentage and derives from it both the length of the bar and the
// band that picks the result message. The panel has to be drawn first, because the bar paints its
// filled cells over the panel's empty track. finishRun closes a run that was not quit, and
// runReviewLoop alternates between the list and the caller's showRecord until the list returns no
// entry.
constexpr uint8_t kPanelAttr = makeAttr(0, 3);
constexpr int kTrackCol = 18;
constexpr int kTrackRow = 20;
constexpr int kTrackCells = 49;
constexpr int kMessageCols = 73;
constexpr uint8_t kBarChar = 219;

}  // namespace

void drawScorePanel(Platform& p) {
  Display& d = p.display;
  clearArea(d, 4, 19, 77, 22, kPanelAttr);
  fastWrite(d, "Score :", 8, 20, kPanelAttr);
  // The track covers columns 18 to 66, so the frame below it starts at 17, one column to its left.
  clearArea(d, kTrackCol, kTrackRow, kTrackCol + kTrackCells - 1, kTrackRow, makeAttr(0, 0));
  fastWrite(d, "\xC0" + repeatChar(kTrackCells, '\xC4') + "\xD9", 17, 21, kPanelAttr);
  fastWrite(d, "0         20        40        60        80        100", 17, 22, kPanelAttr);
}

int percentScore(int score, int chosen) {
  if (chosen <= 0) return 0;
  // Whole-number form of rounding score / chosen x 100 half up.
  const int64_t twice = 200 * static_cast<int64_t>(score) + chosen;
  // For 1 of 8 this is 208 / 16 = 13, the exact 12.5 rounded up.
  return static_cast<int>(twice / (2 * static_cast<int64_t>(chosen)));
}

int scoreBarLength(int score, int chosen) {
  int length = percentScore(score, chosen) / 2;
  if (score > 0 && length == 0) length = 1;
  // 90 % and 92 % both end at 45 cells (45, and 46 less one), while 100 % gives 50 less one, the
  // whole track.
  if (length > 45) --length;
  return std::min(length, kTrackCells);
}

int scoreBand(int score, int chosen) {
  const int band = percentScore(score, chosen) / 10;
  // Scores under 10 % give band 0 and are lifted to 1, which also keeps the index in
  // showResultMessage from falling below 0.
  return std::clamp(band, 1, static_cast<int>(kResultMessages));
}

void updateScoreBar(Platform& p, int score, int chosen) {
  const int length = scoreBarLength(score, chosen);
  if (length <= 0) return;
  // Cells beyond the bar are left as they are, so a shorter bar needs a freshly drawn panel.
  fastWrite(p.display, repeatChar(length, static_cast<char>(kBarChar)), kTrackCol, kTrackRow,
            makeAttr(14, 0));
}

void playCorrectTone(Platform& p) {
  const ToneStep steps[] = {{220, 200}};
  playToneSteps(p, steps);
}

void playWrongBuzz(Platform& p) {
  std::vector<ToneStep> steps;
  for (int i = 0; i < 30; ++i) {
    steps.push_back({200, 2});
    steps.push_back({0, 20});
  }
  playToneSteps(p, steps);
}

void showResultMessage(QuizContext& ctx, const FileDescription& description, int score,
                       int chosen) {
  const std::string& message =
      description.resultMessages[static_cast<size_t>(scoreBand(score, chosen) - 1)];
  if (runIfMediaString(ctx, message)) return;
  fastWrite(ctx.p.display, centreText(message, kMessageCols), 4, 19, makeAttr(1, 3));
}

void finishRun(QuizContext& ctx, const FileDescription& description, const RunState& run) {
  if (!run.keepGoing) return;
  showResultMessage(ctx, description, run.score, run.chosen);
  showPressAnyKeyBar(ctx.p);
  waitForKeyOrTimeout(ctx.p, 60000);
}

void runReviewLoop(Platform& p, ReviewList& list, int width,
                   const std::function<void(int recordNumber)>& showRecord) {
  // Declared outside the loop, so the list reopens at the entry just reviewed.
  ListPosition position;
  for (;;) {
    showTitleScreen(p, " Review the Questions ", true, kShadedPattern);
    const int d = chooseFromList(p, list.table, " QUESTIONS ", width, list.count(), position);
    // The upper check protects the lookup below when the table holds more entries than
    // recordNumbers.
    if (d < 1 || d > static_cast<int>(list.recordNumbers.size())) return;
    showRecord(list.recordNumbers[static_cast<size_t>(d - 1)]);
  }
}

}  // namespace lp
