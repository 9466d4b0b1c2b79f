// Typed and key answers: asking at the text cursor, the "#QQ,C" and "#QQ,K"
// branch blocks, and the "#JC" and "#JK" jumps on the verdict.
#include <string>

#include "engine/answers/answers.h"
#include "engine/answers/jump_action.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/interpreter/interpreter.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_line.h"
#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"

namespace lp {

namespace {

constexpr int kTypedAnswerChars = 255;

// "E" after the command's comma asks for an exact match.
bool wantsExactMatch(const EngineState& s) {
  return !s.currentLine.empty() && s.currentLine.front() == 'E';
}

void moveTextCursorDown(EngineContext& ctx) {
  ctx.state.cursorRow = static_cast<uint8_t>(ctx.state.cursorRow + 1);
  placeHardwareCursor(ctx);
}

// Reads lines until LINE; false at the end of the file.
bool skipTo(EngineContext& ctx, std::string_view line) {
  while (readCommandLine(ctx)) {
    if (ctx.state.currentLine == line) return true;
  }
  return false;
}

// Reads and runs lines until LINE; false at the end of the file, when a line
// stopped the chapter, or when it asked for another chapter file (the run
// loop must see the name before another line is read over it).
bool runUntil(EngineContext& ctx, std::string_view line) {
  EngineState& s = ctx.state;
  while (readCommandLine(ctx)) {
    if (s.currentLine == line) return true;
    dispatchLine(ctx);
    if (s.stopChapter || s.chainPending) return false;
  }
  return false;
}

void runBranchBlocks(EngineContext& ctx, bool right) {
  if (right) {
    if (!skipTo(ctx, "&1")) return;
    if (!runUntil(ctx, "&2")) return;
    skipTo(ctx, "&3");
  } else {
    if (!skipTo(ctx, "&2")) return;
    runUntil(ctx, "&3");
  }
}

// The action line for the verdict: the first line for a right answer, the
// second for a wrong one.
void runVerdictAction(EngineContext& ctx, bool right) {
  EngineState& s = ctx.state;
  s.currentLine.clear();
  readCommandLine(ctx);
  if (!right) readCommandLine(ctx);
  runJumpAction(ctx, s.currentLine);
}

}  // namespace

std::string askTypedAnswer(EngineContext& ctx) {
  EngineState& s = ctx.state;
  setTextColours(ctx, s.textFg, s.textBg);
  ctx.p.display.cursor.visible = true;
  std::string answer;
  while (answer.empty()) {
    placeHardwareCursor(ctx);
    answer = readAnswerLine(ctx.p, kTypedAnswerChars);
  }
  ctx.p.display.cursor.visible = false;
  return answer;
}

int askKeyAnswer(EngineContext& ctx) {
  placeHardwareCursor(ctx);
  ctx.p.display.cursor.visible = true;
  // A typed "é" shares its code with a mouse movement but is a key.
  KeyPress key = readKeyPress(ctx.p);
  while (key.kind == KeyPress::Kind::Mouse && keys::isMouseMovement(key.code)) {
    key = readKeyPress(ctx.p);
  }
  ctx.p.display.cursor.visible = false;
  return key.code;
}

void runAnswerBranch(EngineContext& ctx, bool right) {
  runBranchBlocks(ctx, right);
  // The run loop would only read past the end and stop.
  if (ctx.state.chapter.lines.atEnd()) ctx.state.stopChapter = true;
}

void askTypedQuestion(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const bool exact = wantsExactMatch(s) && s.advancedCommands;
  const std::string answer = askTypedAnswer(ctx);
  moveTextCursorDown(ctx);
  readCommandLine(ctx);
  const bool right = matchTypedAnswer(answer, s.currentLine, exact);
  s.currentLine.clear();
  runAnswerBranch(ctx, right);
}

void askKeyQuestion(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const int key = askKeyAnswer(ctx);
  moveTextCursorDown(ctx);
  readCommandLine(ctx);
  const bool right = matchKeyAnswer(key, s.currentLine);
  s.currentLine.clear();
  writeTextLine(ctx);
  runAnswerBranch(ctx, right);
}

void jumpOnTypedAnswer(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const bool exact = wantsExactMatch(s);
  const std::string answer = askTypedAnswer(ctx);
  readCommandLine(ctx);
  runVerdictAction(ctx, matchTypedAnswer(answer, s.currentLine, exact));
}

void jumpOnKeyAnswer(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const int key = askKeyAnswer(ctx);
  readCommandLine(ctx);
  runVerdictAction(ctx, matchKeyAnswer(key, s.currentLine));
}

}  // namespace lp
