// The run set-up the three modes share.
#include "quiz/run/run_setup.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/screen/screen_slots.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/line_input.h"
#include "platform/toolkit/popup.h"
#include "quiz/files/question_file.h"
#include "quiz/quiz_context.h"
#include "quiz/results/results.h"
#include "quiz/screen/any_key_bar.h"
#include "quiz/screen/key_or_timeout.h"
#include "quiz/screen/text_functions.h"
#include "quiz/screen/title_screen.h"

namespace lp {
namespace {

// Carries the learner from the question count and the random draw to the opening text, the
// question screen and the information lines. askQuestionCount caps its answer at the size of the
// table that drawQuestionNumbers fills with distinct numbers. The two text boxes share
// measureLines for their size and the same timed wait, while information lines may run as media
// instead. Screens are painted back to front: title screen, areas and boxes, then text.
constexpr int kDoubleFrame = 2;
constexpr int kPromptChars = 255;
constexpr int kWaitMs = 60000;
constexpr int kInformationSlot = 11;

// The typed count: digits with an optional sign, blanks around them allowed.
// A value too large for any file stands as the largest int, so it is lowered
// to the total like any other count above it.
std::optional<int> wholeNumber(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A sign without digits is no number.
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Capping after each digit keeps the next product inside int64_t however many digits are
    // typed, and the negated value still fits an int.
    value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
  }
  return static_cast<int>(negative ? -value : value);
}

// The last line (from 1) that is not blank, 0 when all are, and the longest
// length among the lines that are not blank.
template <typename Lines>
void measureLines(const Lines& lines, int& last, int& width) {
  // Blank lines between filled ones still count towards LAST: "ab", "", "abcd", "" gives last 3
  // and width 4.
  last = 0;
  width = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (isBlank(lines[i])) continue;
    last = static_cast<int>(i) + 1;
    width = std::max(width, static_cast<int>(lines[i].size()));
  }
}

void waitUnderAnyKeyBar(Platform& p) {
  showPressAnyKeyBar(p);
  waitForKeyOrTimeout(p, kWaitMs);
}

}  // namespace

void seedRandomNumbers(Platform& p) {
  p.random.seed(p.frontEnd.randomSeed());
}

int randomFrom1To(Platform& p, int n) {
  return 1 + p.random.below(n);
}

std::optional<int> askQuestionCount(QuizContext& ctx, int total, int minimum) {
  if (total < minimum) return std::nullopt;
  int chosen = total;
  if (!ctx.flags.fixedCount) {
    Display& d = ctx.p.display;
    std::optional<int> typed;
    const bool cursorShown = d.cursor.visible;
    // Text that is no whole number, blanks included, brings the prompt back; an empty line gives
    // up.
    while (!typed) {
      clearArea(d, 1, 24, kScreenCols, 25, makeAttr(7, 0));
      const std::string prompt = "Total Questions = " + std::to_string(total) +
                                 "  How many questions do you want to try ? ";
      fastWrite(d, prompt, 2, 24, d.textAttr);
      d.cursor.col = 2 + static_cast<int>(prompt.size());
      d.cursor.row = 24;
      d.cursor.visible = true;
      const std::string line = readLine(ctx.p, kPromptChars);
      if (line.empty()) {
        d.cursor.visible = cursorShown;
        return std::nullopt;
      }
      typed = wholeNumber(line);
    }
    d.cursor.visible = cursorShown;
    // A number below the minimum ends the prompt without asking again.
    if (*typed < minimum) return std::nullopt;
    chosen = std::min(*typed, total);
  }
  // The draw table has room for a hundred questions.
  return std::min(chosen, kDrawTableEntries);
}

void drawQuestionNumbers(Platform& p, int chosen, int total, DrawTable& table) {
  table.entries.fill(0);
  // The limit to TOTAL lets the loop below end, since no more than TOTAL distinct numbers exist.
  const int count = std::max(1, std::min({chosen, total, kDrawTableEntries}));
  const auto filled = table.entries.begin();
  for (int i = 0; i < count;) {
    const int r = randomFrom1To(p, total);
    // The index moves on only when the number is new; a repeat is drawn again. With a total of 3,
    // the draws 2, 2, 3, 1 fill the table with 2, 3, 1.
    if (std::find(filled, filled + i, r) == filled + i) table.entries[static_cast<size_t>(i++)] = r;
  }
}

void showOpeningText(Platform& p, const OpeningText& text, std::string_view title) {
  int last = 0;
  int width = 0;
  measureLines(text.lines, last, width);
  if (last == 0) return;
  showTitleScreen(p, title, true, kShadedPattern);
  // Ten lines give top 7, text on rows 8 to 17 and the lower frame on row 18. A width of 40 gives
  // left 20 and a frame from column 18 to 62.
  const int top = (24 - last) / 2;
  const int left = (80 - width) / 2;
  constexpr uint8_t kAttr = makeAttr(1, 7);
  const bool opened = openPopup(
      p, PopupFrame{left - 2, top, left + width + 2, top + last + 1, kAttr, kDoubleFrame});
  for (int line = 1; line <= last; ++line)
    fastWrite(p.display, text.lines[static_cast<size_t>(line - 1)], left, top + line, kAttr);
  waitUnderAnyKeyBar(p);
  // The text is written even when no popup opened, but only an opened one may be closed.
  if (opened) closePopup(p.display);
}

void showQuestionScreen(Platform& p, std::string_view title, int position, int chosen, int score,
                        const QuestionLines& lines, QuestionScreenKind kind) {
  Display& d = p.display;
  showTitleScreen(p, title, true, kShadedPattern);
  // The areas stack down the screen: question on rows 3 to 9, answer box on 10 to 18, score panel
  // from 19. The box is drawn later and takes over row 10.
  clearArea(d, 4, 3, 77, 10, makeAttr(0, 7));
  drawScorePanel(p);
  drawBox(d, 4, 10, 77, 18, makeAttr(14, 1), kDoubleFrame);
  if (kind == QuestionScreenKind::MultipleChoice) {
    constexpr uint8_t kHelpAttr = makeAttr(0, 3);
    clearArea(d, 1, 24, kScreenCols, 25, kHelpAttr);
    fastWrite(d, "Use Arrow keys or Mouse to move.  <ENTER> or Mouse Left Button to select.", 5, 24,
              kHelpAttr);
  }
  // Must follow drawScorePanel, which would wipe the bar with its empty track.
  updateScoreBar(p, score, chosen);
  // The colour stays set on the display after this method returns, so later writes that use
  // textAttr take it up.
  d.textAttr = makeAttr(1, 7);
  fastWrite(d, "Question #" + std::to_string(position) + " of " + std::to_string(chosen) + ".", 10,
            3, d.textAttr);
  for (size_t i = 0; i < lines.size(); ++i)
    fastWrite(d, lines[i], 10, 5 + static_cast<int>(i), makeAttr(0, 7));
}

void showInformation(QuizContext& ctx, const InformationLines& lines) {
  Platform& p = ctx.p;
  Display& d = p.display;
  // One line that starts with "#" is enough to send all the lines down the media path.
  const bool anyMedia = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return !line.empty() && line.front() == '#';
  });
  if (anyMedia) {
    // The saved screen brings the question back after the media lines have run, whatever they
    // drew.
    saveScreenToSlot(d, kInformationSlot);
    for (const std::string& line : lines) runIfMediaString(ctx, line);
    restoreScreenFromSlot(d, kInformationSlot);
    return;
  }
  d.cursor.visible = false;
  int last = 0;
  int width = 0;
  measureLines(lines, last, width);
  const int left = (80 - width) / 2;
  constexpr uint8_t kAttr = makeAttr(15, 4);
  // The text starts on row 15, so four lines end on row 18 and the lower frame falls on row 19.
  const bool opened =
      openPopup(p, PopupFrame{left - 2, 14, left + width + 2, last + 15, kAttr, kDoubleFrame});
  for (int line = 1; line <= last; ++line)
    fastWrite(d, lines[static_cast<size_t>(line - 1)], left, 14 + line, kAttr);
  waitUnderAnyKeyBar(p);
  if (opened) closePopup(d);
}

}  // namespace lp
