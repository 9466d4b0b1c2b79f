// The argument routines: every handler takes its comma-separated arguments
// from the left end of currentLine with these, which remove what they read.
#pragma once

#include <cstdint>

namespace lp {

struct EngineContext;
struct EngineState;

// The first character of currentLine (0 when it is empty); then currentLine
// loses everything up to and including its first comma. Without a comma
// nothing is removed, unless CLEARIFNOCOMMA empties the line.
char takeSubLetter(EngineState& s, bool clearIfNoComma);

// The number before the first comma (or the whole line), its low 8 bits in
// RESULT. On a bad number: the message, stopChapter set, RESULT unchanged,
// and false; the caller returns at once.
bool takeNumber(EngineContext& ctx, uint8_t& result);

// Two numbers: the first before the first comma, the second before the next
// comma or the rest of the line. False (stopChapter set) on a bad number or a
// line without a comma.
bool takePair(EngineContext& ctx, int16_t& first, int16_t& second);

// Stores textFg/textBg and makes them the screen layer's current colours.
void setTextColours(EngineContext& ctx, int fg, int bg);

// The defaults, or a colour pair when the line holds one; applied with
// setTextColours. False (stopChapter set) on a bad pair.
bool takeColours(EngineContext& ctx, int defaultFg, int defaultBg);

}  // namespace lp
