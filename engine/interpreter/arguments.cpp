// The argument routines shared by every script handler.
#include "engine/interpreter/arguments.h"

#include <string>
#include <string_view>

#include "common/colours.h"
#include "common/numbers.h"
#include "engine/engine_context.h"
#include "engine/state/engine_state.h"

namespace lp {

namespace {

// Converts the text before the first comma (or the whole line) and removes it
// with the comma.
bool takeLeadingNumber(EngineContext& ctx, int16_t& value) {
  std::string& line = ctx.state.currentLine;
  const size_t comma = line.find(',');
  const std::string_view text =
      comma == std::string::npos ? std::string_view(line) : std::string_view(line).substr(0, comma);
  const bool ok = parseNumber(ctx.p, text, value);
  if (comma == std::string::npos) {
    line.clear();
  } else {
    line.erase(0, comma + 1);
  }
  return ok;
}

}  // namespace

char takeSubLetter(EngineState& s, bool clearIfNoComma) {
  std::string& line = s.currentLine;
  const char letter = line.empty() ? '\0' : line.front();
  const size_t comma = line.find(',');
  if (comma != std::string::npos) {
    line.erase(0, comma + 1);
  } else if (clearIfNoComma) {
    line.clear();
  }
  return letter;
}

bool takeNumber(EngineContext& ctx, uint8_t& result) {
  int16_t value = 0;
  if (!takeLeadingNumber(ctx, value)) {
    ctx.state.stopChapter = true;
    return false;
  }
  result = static_cast<uint8_t>(value & 0xFF);
  return true;
}

bool takePair(EngineContext& ctx, int16_t& first, int16_t& second) {
  std::string& line = ctx.state.currentLine;
  // The first number must end at a comma. A line without one is read as an
  // empty first number, which the parser refuses with its message.
  const size_t comma = line.find(',');
  if (comma == std::string::npos) {
    int16_t ignored = 0;
    parseNumber(ctx.p, "", ignored);
    ctx.state.stopChapter = true;
    return false;
  }
  int16_t a = 0;
  int16_t b = 0;
  if (!takeLeadingNumber(ctx, a) || !takeLeadingNumber(ctx, b)) {
    ctx.state.stopChapter = true;
    return false;
  }
  first = a;
  second = b;
  return true;
}

void setTextColours(EngineContext& ctx, int fg, int bg) {
  ctx.state.textFg = static_cast<uint8_t>(fg);
  ctx.state.textBg = static_cast<uint8_t>(bg);
  setColours(ctx.p, ctx.state.textFg, ctx.state.textBg);
}

bool takeColours(EngineContext& ctx, int defaultFg, int defaultBg) {
  int fg = defaultFg;
  int bg = defaultBg;
  setTextColours(ctx, fg, bg);
  if (!ctx.state.currentLine.empty()) {
    int16_t pairFg = 0;
    int16_t pairBg = 0;
    if (!takePair(ctx, pairFg, pairBg)) return false;
    fg = pairFg;
    bg = pairBg;
  }
  setTextColours(ctx, fg, bg);
  return true;
}

}  // namespace lp
