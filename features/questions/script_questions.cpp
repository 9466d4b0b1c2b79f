// "#QQ,B", "#QQ,R" and "#QQ,F": the boxed question in a pop-up, the robot
// question, and the word typed letter by letter; and the typed answer's
// judgement against its answer list.
#include <algorithm>
#include <array>
#include <string>

#include "common/message_box.h"
#include "common/numbers.h"
#include "common/timed_wait.h"
#include "engine/answers/answers.h"
#include "engine/chapter_reader.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/lesson_settings.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_line.h"
#include "features/questions/questions.h"
#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/screen/display.h"
#include "platform/text/cp437.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/popup.h"

namespace lp {

namespace {

// Asks the typed questions of a chapter script and judges the answers. The boxed and robot
// questions follow one path: take the line count, read the question lines, read the model answer
// and answer list, let the learner type, then compare and show the verdict followed by the model
// answer. Script lines come through currentLine, which each read replaces, so whatever is needed
// later is copied out first. The learner's and model answers are left in the engine state. The
// letter-by-letter word takes its own path, comparing single key reads and using no answer list.
constexpr size_t kQuestionLineChars = 70;
constexpr int kMaxBoxedLines = 12;
constexpr int kVerdictWaitMs = 10000;

// A small robot with a face, arms and legs, written from row 11 at column 16.
constexpr std::array<const char*, 12> kSmallRobotPicture = {
    "  ╓┴─╤─┴╖  ", "  ║ °_° ║  ", "  ╙─┬─┬─╜  ", "╓═┬═┴─┴═┬═╖", "│:│└─∙─┘│:│", "╟─│∙ ∙ ∙│─╢",
    "│:│. . .│:│", "╞┬╪══╦══╪┬╡", "╘┘│  ║  │└╛", "  │  ║  │",   "  ├──╫──┤",   "  ╘══╩══╛",
};

// Folds only A to Z; other codes pass through, narrowed to char. Both sides of a comparison go
// through it, so characters above 127 compare by the same narrowed value.
char lowerAscii(int c) {
  return static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
}

// The question count of "#QQ,B" and "#QQ,R": the whole rest of the line.
bool takeLineCount(EngineContext& ctx, int16_t& n) {
  // The whole remaining line must parse as the number; on failure the chapter is stopped and the
  // caller only has to return.
  if (!parseNumber(ctx.p, ctx.state.currentLine, n)) {
    ctx.state.stopChapter = true;
    return false;
  }
  return true;
}

std::string readCutLine(EngineContext& ctx, size_t maxChars) {
  readChapterLine(ctx);
  std::string line = ctx.state.currentLine;
  if (line.size() > maxChars) line.resize(maxChars);
  return line;
}

// A non-empty answer typed at (COL, ROW) in ATTR, asked again while empty.
std::string readNonEmptyAnswer(EngineContext& ctx, int col, int row, std::string_view prompt) {
  Platform& p = ctx.p;
  std::string answer;
  // Each round puts the cursor and the prompt back at the same place, since an empty entry repeats
  // the loop. With a prompt, typing starts right after it: "A> " at column 33 puts the cursor at
  // 36.
  while (answer.empty()) {
    p.display.cursor.col = col;
    p.display.cursor.row = row;
    if (!prompt.empty()) {
      fastWrite(p.display, prompt, col, row, p.display.textAttr);
      p.display.cursor.col = col + static_cast<int>(prompt.size());
    }
    answer = readAnswerLine(p, static_cast<int>(kAnswerLineChars));
  }
  return answer;
}

// An answer long enough to run past the window's frame (the console wraps it
// on to the next row) writes over cells the pop-up did not save. Once the
// pop-up has closed, the cells outside it from FROMROW down are put back
// from BEFORE, the screen as it was before the answer was typed.
void restoreBesideWindow(TextScreen& screen, const TextScreen& before, const PopupFrame& frame,
                         int fromRow) {
  for (int row = fromRow; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const bool covered =
          col >= frame.col1 && col <= frame.col2 && row >= frame.row1 && row <= frame.row2;
      if (!covered) screen.put(col, row, before.ch(col, row), before.attr(col, row));
    }
  }
}

void sayVerdict(Platform& p, bool right) {
  if (right) {
    warbleTone(p);
  } else {
    buzzTone(p);
  }
}

}  // namespace

int answerListEntries(std::string_view answerList) {
  // Starts at one, so an empty list counts as one entry. "a,b" gives 2, "a,b," also gives 2, and
  // "a,,b" gives 3 because the empty middle entry counts.
  int entries = 1;
  for (size_t i = 0; i < answerList.size(); ++i) {
    if (answerList[i] == ',' && i + 1 < answerList.size()) ++entries;
  }
  return entries;
}

bool readTypedAnswerLines(EngineContext& ctx, std::string_view command, TypedAnswerLines& lines) {
  // The order is that of the script: the model answer's line comes first, the answer list's
  // second. Only the model answer is cut; the list is kept whole, so that its entries are counted
  // in full.
  lines.modelAnswer = readCutLine(ctx, kAnswerLineChars);
  readChapterLine(ctx);
  lines.answerList = ctx.state.currentLine;
  if (answerListEntries(lines.answerList) > kMaxAnswerEntries) {
    showMessage(ctx.p, "The answer list of " + std::string(command) + " holds more than " +
                           std::to_string(kMaxAnswerEntries) + " answers.");
    ctx.state.stopChapter = true;
    return false;
  }
  return true;
}

bool checkTypedAnswer(EngineContext& ctx, const TypedAnswerLines& lines) {
  EngineState& s = ctx.state;
  // learnerAnswer must be stored before this call. The model answer is put in the state whether or
  // not the learner was right, because the callers show it from there afterwards.
  storeCut(s.modelAnswer, lines.modelAnswer, kAnswerLineChars);
  return matchTypedAnswer(s.learnerAnswer, lines.answerList, false);
}

void askBoxedQuestion(EngineContext& ctx) {
  EngineState& s = ctx.state;
  Platform& p = ctx.p;
  int16_t count = 0;
  if (!takeLineCount(ctx, count)) return;
  if (count < 0) {
    showMessage(p, "#QQ,B cannot ask a negative number of question lines.");
    s.stopChapter = true;
    return;
  }
  const int n = std::min<int>(count, kMaxBoxedLines);
  std::vector<std::string> question;
  size_t longest = 0;
  for (int i = 0; i < n; ++i) {
    question.push_back(readCutLine(ctx, kQuestionLineChars));
    longest = std::max(longest, question.back().size());
  }
  TypedAnswerLines lines;
  if (!readTypedAnswerLines(ctx, "#QQ,B", lines)) return;

  const int width = static_cast<int>(longest);
  const int top = (17 - n) / 2 + 4;
  const int left = (77 - width) / 2;
  constexpr uint8_t kBoxAttr = 0x3F;       // white on cyan
  constexpr uint8_t kQuestionAttr = 0x31;  // blue on cyan
  PopupFrame frame;
  frame.col1 = left;
  frame.row1 = top;
  frame.col2 = left + width + 3;
  frame.row2 = top + n + 6;
  frame.attr = kBoxAttr;
  frame.frameStyle = 2;
  const bool opened = openPopup(p, frame);
  for (int i = 1; i <= n; ++i) {
    fastWrite(p.display, question[static_cast<size_t>(i - 1)], left + 2, top + 1 + i,
              kQuestionAttr);
  }
  const int answerRow = top + n + 3;
  fastWrite(p.display, ctx.settings.textAnswer, left + 2, answerRow, kBoxAttr);
  p.display.cursor.visible = true;
  setTextColours(ctx, 1, 3);
  const TextScreen beforeAnswer = p.display.out();
  storeCut(s.learnerAnswer, readNonEmptyAnswer(ctx, left + 11, answerRow, ""), kAnswerLineChars);
  p.display.cursor.visible = false;

  const bool right = checkTypedAnswer(ctx, lines);
  const int verdictRow = top + n + 5;
  // The verdict and the model answer are cut at the frame: what went past it
  // would stay on the page when the box closes.
  const auto inside = [&](std::string_view text) {
    return text.substr(0, std::min(text.size(), static_cast<size_t>(width + 1)));
  };
  fastWrite(p.display, inside(right ? ctx.settings.textRight : ctx.settings.textWrong), left + 2,
            verdictRow, kQuestionAttr);
  sayVerdict(p, right);
  fastWrite(p.display, std::string(static_cast<size_t>(width + 2), ' '), left + 1, verdictRow,
            kBoxAttr);
  fastWrite(p.display, inside(s.modelAnswer), left + 2, verdictRow, kBoxAttr);
  waitTimed(p, kVerdictWaitMs);
  if (opened) {
    closePopup(p.display);
    restoreBesideWindow(p.display.out(), beforeAnswer, frame, answerRow);
  }
}

void askRobotQuestion(EngineContext& ctx) {
  EngineState& s = ctx.state;
  Platform& p = ctx.p;
  constexpr uint8_t kWhite = 0x0F;
  clearArea(p.display, 1, 4, 80, 25, 0x0B);
  for (size_t k = 0; k < kSmallRobotPicture.size(); ++k) {
    // The picture is written as UTF-8 in the source, where a line-drawing character takes several
    // bytes. Converting to CP437 makes each one a single screen cell. The twelve strings fill rows
    // 11 to 22.
    fastWrite(p.display, utf8ToCp437(kSmallRobotPicture[k]), 16, 11 + static_cast<int>(k), 0x0E);
  }
  drawFrameOnly(p.display, 31, 12, 75, 21, kWhite, 1);
  fastWrite(p.display, ctx.settings.textQuestion, 32, 13, kWhite);
  int16_t n = 0;
  // The count is parsed after the picture and frame are drawn, so a bad number stops the chapter
  // with them still on the screen. A negative count is treated as no question lines, unlike in the
  // boxed question, which refuses it.
  if (!takeLineCount(ctx, n)) return;
  if (n < 0) n = 0;

  setTextColours(ctx, 14, 0);
  for (int i = 1; i <= n; ++i) {
    readChapterLine(ctx);
    centreLine(ctx, 40);
    // Line i goes to row 13 + i, under the heading on row 13. Rows 14 to 16 lie above the upper
    // rule.
    fastWrite(p.display, s.currentLine, 33, 13 + i, p.display.textAttr);
  }
  TypedAnswerLines lines;
  if (!readTypedAnswerLines(ctx, "#QQ,R", lines)) return;
  setTextColours(ctx, 15, 0);
  // Character 196 is the CP437 horizontal line. 43 of them from column 32 reach column 74, just
  // inside the frame's sides at 31 and 75; the answer row 18 lies between the two rules.
  const std::string rule(43, static_cast<char>(196));
  fastWrite(p.display, rule, 32, 17, kWhite);
  fastWrite(p.display, rule, 32, 19, kWhite);
  p.display.cursor.visible = true;
  storeCut(s.learnerAnswer, readNonEmptyAnswer(ctx, 33, 18, "A> "), kAnswerLineChars);
  p.display.cursor.visible = false;

  const bool right = checkTypedAnswer(ctx, lines);
  fastWrite(p.display, right ? ctx.settings.textRight : ctx.settings.textWrong, 36, 20, 0x03);
  sayVerdict(p, right);
  // Clears columns 36 to 73 of the verdict before the model answer takes its place. Nothing is
  // closed or waited for afterwards, so the robot and the model answer stay on the page.
  fastWrite(p.display, std::string(38, ' '), 36, 20, 0x0E);
  fastWrite(p.display, s.modelAnswer, 36, 20, kWhite);
}

void askWordLetterByLetter(EngineContext& ctx) {
  EngineState& s = ctx.state;
  Platform& p = ctx.p;
  int16_t x = 0, y = 0;
  uint8_t tries = 0;
  if (!takePair(ctx, x, y) || !takeNumber(ctx, tries)) return;
  // What remains after the position and the tries is the word itself, copied with its case and
  // blanks as written.
  const std::string word = s.currentLine;
  p.display.cursor.col = x;
  p.display.cursor.row = y;
  fastWrite(p.display, std::string(word.size(), '_'), x, y, p.display.textAttr);
  p.display.cursor.visible = true;
  int col = x;
  for (const char c : word) {
    int reads = 0;
    bool typed = false;
    // Zero tries means reading until the right letter comes. Otherwise the reads are counted
    // afresh for each letter: with 3, the third wrong read ends the wait.
    while (!typed && (tries == 0 || reads < tries)) {
      const int key = readKey(p);
      if (key >= keys::kMouseUp && key <= keys::kLeftButton) continue;  // not a keyboard read
      if (key >= 128) {
        // An extended key reads as a zero, then its scan code.
        ++reads;
        // An extended key uses up two reads. With 1 try the leading zero already spends it, so the
        // scan code is never compared; with 3 tries one read is left after a wrong one.
        if (tries != 0 && reads >= tries) break;
        ++reads;
        typed = lowerAscii(key - 128) == lowerAscii(static_cast<unsigned char>(c));
        continue;
      }
      ++reads;
      typed = lowerAscii(key) == lowerAscii(static_cast<unsigned char>(c));
    }
    // The letter is shown whether it was typed or the tries ran out, so the word is complete at
    // the end.
    fastWrite(p.display, std::string(1, c), col, y, p.display.textAttr);
    ++col;
    p.display.cursor.col = col;
  }
  placeHardwareCursor(ctx);
  p.display.cursor.visible = false;
}

}  // namespace lp
