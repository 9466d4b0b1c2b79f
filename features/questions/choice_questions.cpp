// "#QM": a multiple-choice question whose answers lead to the marker lines
// "@1" to "@6" further down the script, asked again from its "@Q" marker
// ("#QM,L") or left for its "@C" marker ("#QM,C").
#include <string>
#include <vector>

#include "common/message_box.h"
#include "engine/chapter_reader.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/lesson_settings.h"
#include "engine/state/engine_state.h"
#include "features/questions/pick_choice.h"
#include "features/questions/questions.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

constexpr size_t kChoiceChars = 70;
constexpr int kMaxChoices = 6;

}  // namespace

bool findQuestionMarker(EngineContext& ctx, std::string_view markerText) {
  EngineState& s = ctx.state;
  // Copied first: the marker text may point into currentLine, which the search reuses.
  const std::string marker(markerText);
  if (isIndexedMarker(marker)) {
    const size_t from = s.chapter.lines.position();
    if (seekChapterMarkerOnwards(ctx, marker)) return true;
    // Missing: read on as before, so that the reader ends where it always did.
    s.chapter.lines.seek(from);
  }
  for (;;) {
    if (s.chapter.lines.atEnd()) {
      showMessage(ctx.p, marker + " was not found.");
      s.stopChapter = true;
      return false;
    }
    readChapterLine(ctx);
    if (s.currentLine == marker) return true;
  }
}

void askChoiceQuestion(EngineContext& ctx) {
  EngineState& s = ctx.state;
  Platform& p = ctx.p;
  const size_t comma = s.currentLine.find(',');
  storeCut(s.questionName, std::string_view(s.currentLine).substr(0, comma), kQuestionNameChars);
  s.currentLine.erase(0, comma == std::string::npos ? comma : comma + 1);
  uint8_t n = 0;
  if (!takeNumber(ctx, n)) return;
  if (n == 0 || n > kMaxChoices) {
    showMessage(p, "#QM,A offers 1 to 6 choices, not " + std::to_string(n) + ".");
    s.stopChapter = true;
    return;
  }
  ChoiceCursor cursor;
  const uint8_t textAttr = makeAttr(s.textFg, s.textBg);
  for (int i = 1; i <= n; ++i) {
    readChapterLine(ctx);
    const std::string_view text = std::string_view(s.currentLine).substr(0, kChoiceChars);
    const int row = 24 - n + i - 1;
    const char letter = static_cast<char>('A' + i - 1);
    cursor.labels.push_back({choiceLabel(letter), 3, row});
    fastWrite(p.display, text, 7, row, textAttr);
  }
  writeSelectHelp(p, ctx.settings.textSelectHelp);
  cursor.highestLetter = 'F';
  cursor.unselectedAttr = 0x70;
  cursor.selectedAttr = 0x4F;
  const int k = pickChoice(p, cursor).value_or(1);
  findQuestionMarker(ctx, "@" + std::to_string(k));
}

void askChoiceQuestionAgain(EngineContext& ctx) {
  restartChapterFile(ctx);
  ctx.state.endOfChapter = false;
  findQuestionMarker(ctx, "@Q" + ctx.state.questionName);
}

void continueAfterChoiceQuestion(EngineContext& ctx) {
  findQuestionMarker(ctx, "@C" + ctx.state.questionName);
}

}  // namespace lp
