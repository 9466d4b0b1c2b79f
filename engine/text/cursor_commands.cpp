// "#C", "#R" and "#O": the text cursor's column and row, and the hardware cursor.
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_commands.h"
#include "engine/text/text_line.h"
#include "platform/platform.h"

namespace lp {

namespace {

uint8_t lowByte(int16_t value) {
  return static_cast<uint8_t>(value & 0xFF);
}

}  // namespace

void runCursorCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const std::string line = s.currentLine;
  s.currentLine.clear();
  const size_t r = line.find('R');
  int16_t value = 0;
  if (r == std::string::npos) {
    if (!parseNumber(ctx.p, line, value)) {
      s.stopChapter = true;
      return;
    }
    s.cursorCol = lowByte(value);
  } else {
    // One separator stands between the column and the "R": the column is
    // the text before it, whatever that character is ("10R5" gives column 1).
    const std::string_view column = std::string_view(line).substr(0, r == 0 ? 0 : r - 1);
    if (!parseNumber(ctx.p, column, value)) {
      s.stopChapter = true;
      return;
    }
    s.cursorCol = lowByte(value);
    if (!parseNumber(ctx.p, std::string_view(line).substr(r + 1), value)) {
      s.stopChapter = true;
      return;
    }
    s.cursorRow = lowByte(value);
  }
  placeHardwareCursor(ctx);
}

void runRowCommand(EngineContext& ctx) {
  uint8_t row = 0;
  if (!takeNumber(ctx, row)) return;
  ctx.state.cursorRow = row;
  placeHardwareCursor(ctx);
}

namespace {

constexpr SubCommand kCursorShow[] = {
    {'N', [](EngineContext& ctx) { ctx.p.display.cursor.visible = true; }},
    {'F', [](EngineContext& ctx) { ctx.p.display.cursor.visible = false; }},
};

}  // namespace

std::span<const SubCommand> cursorShowSubCommands() {
  return kCursorShow;
}

void runCursorShowCommand(EngineContext& ctx) {
  std::string& line = ctx.state.currentLine;
  if (line.empty()) return;
  const char sub = line.front();
  line.erase(0, 1);
  runSubCommand(ctx, kCursorShow, sub);
}

}  // namespace lp
