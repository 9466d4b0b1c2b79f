// "#D": a wait of some seconds that a key or a mouse button ends early.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "common/timed_wait.h"
#include "engine/engine_context.h"
#include "engine/pages/page_end.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_commands.h"

namespace lp {

namespace {

bool isDigitChar(char c) {
  return c >= '0' && c <= '9';
}

// A decimal number as the run-time library's real conversion reads it:
// leading blanks, a sign, digits with an optional fraction and exponent,
// nothing after. Nothing for any other text.
bool readReal(std::string_view text, double& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double mantissa = 0;
  size_t digits = 0;
  for (; i < text.size() && isDigitChar(text[i]); ++i, ++digits)
    mantissa = mantissa * 10 + (text[i] - '0');
  int exponent = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    size_t fraction = 0;
    for (; i < text.size() && isDigitChar(text[i]); ++i, ++fraction) {
      mantissa = mantissa * 10 + (text[i] - '0');
      --exponent;
    }
    if (fraction == 0) return false;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    int e = 0;
    size_t expDigits = 0;
    for (; i < text.size() && isDigitChar(text[i]); ++i, ++expDigits)
      e = std::min(e * 10 + (text[i] - '0'), 9999);
    if (expDigits == 0) return false;
    exponent += expNegative ? -e : e;
  }
  if (i != text.size()) return false;
  value = mantissa * std::pow(10.0, exponent);
  if (negative) value = -value;
  return std::isfinite(value);
}

}  // namespace

int32_t delayArgumentMs(std::string_view argument) {
  std::string text(argument);
  // The real conversion wants a digit on both sides of the point.
  if (!text.empty() && text.front() == '.') text.insert(text.begin(), '0');
  if (text.size() >= 2 && text[0] == '-' && text[1] == '.') text.insert(1, "0");
  if (!text.empty() && text.back() == '.') text.pop_back();
  double seconds = 0;
  if (!readReal(text, seconds)) return 0;
  const double ms = std::round(seconds * 1000.0);
  if (ms >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (ms <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(ms);
}

void runDelayCommand(EngineContext& ctx) {
  flushKeyboard(ctx.p);
  const int32_t ms = delayArgumentMs(ctx.state.currentLine);
  ctx.state.currentLine.clear();
  if (ms <= 0) traceWaitForPage(ctx);
  waitTimed(ctx.p, ms);
}

}  // namespace lp
