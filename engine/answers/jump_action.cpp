// Carrying out the jump lines that follow a choice-driven jump.
#include "engine/answers/jump_action.h"

#include <string>

#include "common/message_box.h"
#include "engine/chapter_reader.h"
#include "engine/engine_context.h"
#include "engine/jumps/markers.h"
#include "engine/state/engine_state.h"
#include "platform/platform.h"

namespace lp {

namespace {

void jumpAfterComma(EngineContext& ctx, const std::string& line) {
  const size_t comma = line.find(',');
  if (comma == std::string::npos) {
    showMessage(ctx.p, "Problem - Jump marker" + line + " is incorrect.");
    ctx.p.display.cursor.visible = true;
    ctx.state.stopChapter = true;
    return;
  }
  jumpToLabel(ctx, std::string_view(line).substr(comma + 1));
}

}  // namespace

bool readCommandLine(EngineContext& ctx) {
  EngineState& s = ctx.state;
  if (s.chapter.lines.atEnd()) {
    s.currentLine.clear();
    s.endOfChapter = true;
    return false;
  }
  readChapterLine(ctx);
  return true;
}

void runJumpAction(EngineContext& ctx, std::string_view lineView) {
  // Copied: the jumps reuse currentLine, which LINEVIEW may point into.
  const std::string line(lineView);
  if (line.size() < 3) return;
  if (line[2] == 'L') {
    const size_t comma = line.find(',');
    // Without a comma nothing is dropped, and the push reports the whole line.
    pushAndJump(ctx, comma == std::string::npos ? std::string_view(line)
                                                : std::string_view(line).substr(comma + 1));
  } else if (line[2] == 'J') {
    jumpAfterComma(ctx, line);
  }
}

void runListJumpAction(EngineContext& ctx, std::string_view lineView) {
  const std::string line(lineView);
  if (line.size() >= 3 && line[2] == 'L') {
    pushAndJump(ctx, line.size() > 4 ? std::string_view(line).substr(4) : std::string_view{});
  } else {
    jumpAfterComma(ctx, line);
  }
}

}  // namespace lp
