// "#T": the title box on rows 1 to 3 with the chapter's title.
#include "engine/text/title.h"

#include <string>

#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_commands.h"
#include "engine/text/text_line.h"
#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

constexpr int kTitleWidth = 78;
constexpr int kTitleCol = 2;
constexpr int kTitleRow = 2;
constexpr int kDoubleFrame = 2;

}  // namespace

// The title is padded with blanks to the 78 columns inside the frame, so the
// title colours run from column 2 to column 79.
void writeTitleText(Display& d, std::string_view text, uint8_t attr) {
  const int n = static_cast<int>(text.size());
  if (n >= kTitleWidth) {
    const auto front = static_cast<size_t>((n - kTitleWidth) / 2);
    fastWrite(d, text.substr(front, kTitleWidth), kTitleCol, kTitleRow, attr);
    return;
  }
  const int left = (kTitleWidth - n) / 2;
  std::string padded(static_cast<size_t>(left), ' ');
  padded.append(text);
  padded.resize(static_cast<size_t>(kTitleWidth), ' ');
  fastWrite(d, padded, kTitleCol, kTitleRow, attr);
}

void drawTitle(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const uint8_t savedFg = s.textFg;
  const uint8_t savedBg = s.textBg;
  int titleFg = 15;
  int titleBg = 4;
  // Only a line with a comma starts with a colour pair, so a title that
  // holds a comma needs its colours in front.
  if (s.currentLine.find(',') != std::string::npos) {
    if (!takeColours(ctx, titleFg, titleBg)) {
      setTextColours(ctx, savedFg, savedBg);
      return;
    }
    titleFg = s.textFg;
    titleBg = s.textBg;
  }
  drawBox(ctx.p.display, 1, 1, kScreenCols, 3, makeAttr(15, 0), kDoubleFrame);
  if (!s.currentLine.empty()) storeCut(s.titleText, s.currentLine, kTitleChars);
  s.currentLine.clear();
  writeTitleText(ctx.p.display, s.titleText, makeAttr(titleFg, titleBg));
  setTextColours(ctx, savedFg, savedBg);
  s.cursorCol = 1;
  s.cursorRow = 4;
  placeHardwareCursor(ctx);
}

void runTitleCommand(EngineContext& ctx) {
  drawTitle(ctx);
}

}  // namespace lp
