// Writing text lines: plain characters, "~" codes and "|" hypertext buttons.
#include "engine/text/text_line.h"

#include <algorithm>
#include <string>

#include "common/message_box.h"
#include "common/numbers.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/lesson_settings.h"
#include "engine/state/engine_state.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/sound/speaker.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

// Turns currentLine into text on the display and keeps the text cursor in step. writeTextLine
// splits the line: "|" goes to writeHyperButton, "~" to applyTildeCode, and the runs between them
// to writePlain. The first two report how many characters they used, so that the walk can go on
// behind them. Colour and typing codes change the engine state and so hold for later lines too.
// centreLine has to run before writeTextLine, as it pads the line that the latter empties.
constexpr int kClickFreqHz = 800;
constexpr int kClickMs = 1;
constexpr int kClickPauseMs = 30;
constexpr int kSlowPauseMs = 80;
constexpr int kColumnWrap = 256;  // cursorCol is a byte

uint8_t textAttr(const EngineState& s) {
  return makeAttr(s.textFg, s.textBg);
}

// Writes TEXT at the text cursor in ATTR and advances cursorCol past it, as
// character-by-character output would (the byte column wraps at 256).
void writeRun(EngineContext& ctx, std::string_view text, uint8_t attr) {
  EngineState& s = ctx.state;
  // Cuts the run where the column wraps: at column 250 there is room for 6 characters, then
  // cursorCol is 0 and the rest follows from there on the same row.
  while (!text.empty()) {
    const size_t room = static_cast<size_t>(kColumnWrap - s.cursorCol);
    const std::string_view chunk = text.substr(0, room);
    fastWrite(ctx.p.display, chunk, s.cursorCol, s.cursorRow, attr);
    s.cursorCol = static_cast<uint8_t>(s.cursorCol + chunk.size());
    text.remove_prefix(chunk.size());
  }
}

void writePlain(EngineContext& ctx, std::string_view text) {
  const EngineState& s = ctx.state;
  // Without a typing effect the run goes out in one piece; otherwise writeTextChar has to pause
  // after each character.
  if (!s.typingClick && !s.typingSlow) {
    writeRun(ctx, text, textAttr(s));
    return;
  }
  for (const char c : text) writeTextChar(ctx, c);
}

void setForeground(EngineContext& ctx, int fg) {
  // The mask keeps the sum made by "~I" or "~F" in a byte: 132 + 128 = 260 becomes 4.
  setTextColours(ctx, fg & 0xFF, ctx.state.textBg);
}

void setBackground(EngineContext& ctx, int bg) {
  setTextColours(ctx, ctx.state.textFg, bg);
}

}  // namespace

void placeHardwareCursor(EngineContext& ctx) {
  ctx.p.display.cursor.col = ctx.state.cursorCol;
  ctx.p.display.cursor.row = ctx.state.cursorRow;
}

void writeTextChar(EngineContext& ctx, char c) {
  EngineState& s = ctx.state;
  fastWrite(ctx.p.display, std::string_view(&c, 1), s.cursorCol, s.cursorRow, textAttr(s));
  // The click wins when both modes are on: 1 ms of tone and 30 ms of silence instead of the 80 ms
  // pause.
  if (s.typingClick) {
    toneOn(ctx.p, kClickFreqHz);
    delayMs(ctx.p, kClickMs);
    toneOff(ctx.p);
    delayMs(ctx.p, kClickPauseMs);
  } else if (s.typingSlow) {
    delayMs(ctx.p, kSlowPauseMs);
  }
  s.cursorCol = static_cast<uint8_t>(s.cursorCol + 1);
}

// The codes applyTildeCode acts on; "~~" is in it, since it shows one "~" on purpose.
constexpr std::string_view kTildeCodes = "BCGMRWYZIFbcgmrwyzNHEKkSsDU~";

bool isTildeCode(char code) {
  return code != '\0' && kTildeCodes.find(code) != std::string_view::npos;
}

size_t applyTildeCode(EngineContext& ctx, char code, std::string_view rest) {
  EngineState& s = ctx.state;
  switch (code) {
    case 'B':
      setForeground(ctx, 1);
      break;
    case 'C':
      setForeground(ctx, 3);
      break;
    case 'G':
      setForeground(ctx, 2);
      break;
    case 'M':
      setForeground(ctx, 5);
      break;
    case 'R':
      setForeground(ctx, 4);
      break;
    case 'W':
      setForeground(ctx, 7);
      break;
    case 'Y':
      setForeground(ctx, 6);
      break;
    case 'Z':
      setForeground(ctx, 0);
      break;
    case 'I':
      // Adds to the colour in force, so the order counts: "~R~I" gives 4 + 8 = 12, but "~I~R" ends
      // at 4.
      setForeground(ctx, s.textFg + 8);
      break;
    case 'F':
      setForeground(ctx, s.textFg + 128);
      break;
    case 'b':
      setBackground(ctx, 1);
      break;
    case 'c':
      setBackground(ctx, 3);
      break;
    case 'g':
      setBackground(ctx, 2);
      break;
    case 'm':
      setBackground(ctx, 5);
      break;
    case 'r':
      setBackground(ctx, 4);
      break;
    case 'w':
      setBackground(ctx, 7);
      break;
    case 'y':
      setBackground(ctx, 6);
      break;
    case 'z':
      setBackground(ctx, 0);
      break;
    case 'N':
      setTextColours(ctx, s.normalFg, s.normalBg);
      break;
    case 'H':
      setTextColours(ctx, s.highlightFg, s.highlightBg);
      break;
    case 'E':
      setTextColours(ctx, s.pageFg, s.pageBg);
      break;
    case 'K':
      s.typingClick = true;
      break;
    case 'k':
      s.typingClick = false;
      break;
    case 'S':
      s.typingSlow = true;
      break;
    case 's':
      s.typingSlow = false;
      break;
    case 'D':
      // Has no effect, but needs its own case: the default would print the "D".
      break;
    case 'U': {
      // One character only: "~U12" prints variable 1, then the "2".
      const std::string_view digit = rest.substr(0, 1);
      int16_t number = 0;
      if (!parseNumber(ctx.p, digit, number) || number < 0 ||
          static_cast<size_t>(number) >= kTextVariableCount) {
        s.stopChapter = true;
        return digit.size();
      }
      // The value goes straight to writeRun, so a "~" or "|" in it is printed as it stands, and it
      // appears without typing pauses.
      writeRun(ctx, s.textVariables[static_cast<size_t>(number)], textAttr(s));
      return digit.size();
    }
    default:
      writePlain(ctx, std::string_view(&code, 1));
      break;
  }
  return 0;
}

// With "Go| now" as REST the loop stops at 2, the closing "|" makes USED 3, and the screen shows
// "Go" with a button-coloured blank on each side.
bool writeHyperButton(EngineContext& ctx, std::string_view rest, size_t& used) {
  EngineState& s = ctx.state;
  used = 0;
  HyperButton* entry = nullptr;
  // In virtual mode the button is drawn but not listed, so the limit on their number does not
  // apply.
  if (!s.virtualMode) {
    if (s.hyperButtonCount >= kMaxHyperButtons) {
      showMessage(ctx.p, "There are more than 50 HyperText buttons on this screen");
      s.stopChapter = true;
      return false;
    }
    // The list gets its full size before the entry's address is taken, since a later resize could
    // move the entries.
    if (s.hyperButtons.size() < kMaxHyperButtons) s.hyperButtons.resize(kMaxHyperButtons);
    entry = &s.hyperButtons[s.hyperButtonCount];
    // Taken before the leading blank is drawn: the entry marks the button's left edge, one column
    // before its text.
    entry->col = s.cursorCol;
    entry->row = s.cursorRow;
    entry->text.clear();
    ++s.hyperButtonCount;
  }
  const uint8_t savedFg = s.textFg;
  const uint8_t savedBg = s.textBg;
  const uint8_t attr = makeAttr(ctx.settings.buttonFg, ctx.settings.buttonBg);

  writeRun(ctx, " ", attr);
  std::string text;
  // At least one character is taken, even a "|" right after the opening
  // one. A line that ends before its closing "|" runs into the length error.
  do {
    const char c = used < rest.size() ? rest[used++] : ' ';
    text.push_back(c);
    writeRun(ctx, std::string_view(&c, 1), attr);
    if (text.size() > kHyperButtonChars) {
      showMessage(ctx.p, "HypertText Button exceeds the 30 character limit");
      s.stopChapter = true;
      return false;
    }
  } while (!(used < rest.size() && rest[used] == '|'));
  writeRun(ctx, " ", attr);
  ++used;  // the closing "|"

  if (entry != nullptr) entry->text = text;
  setTextColours(ctx, savedFg, savedBg);
  return true;
}

void writeTextLine(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const uint8_t startCol = s.cursorCol;
  const std::string& line = s.currentLine;
  const std::string_view view(line);
  size_t i = 0;
  int endCol = startCol;
  while (i < view.size()) {
    const char c = view[i];
    if (c == '|') {
      size_t used = 0;
      const bool ok = writeHyperButton(ctx, view.substr(i + 1), used);
      i = std::min(view.size(), i + 1 + used);
      if (!ok) {
        // The view points into currentLine, so the line may be cut only here, just before
        // returning.
        s.currentLine.erase(0, i);
        return;
      }
    } else if (c == '~') {
      ++i;
      // A "~" that ends the line has no code and shows nothing.
      if (i >= view.size()) break;
      const char code = view[i++];
      i += applyTildeCode(ctx, code, view.substr(i));
    } else {
      const size_t end = std::min(view.size(), view.find_first_of("|~", i));
      writePlain(ctx, view.substr(i, end - i));
      i = end;
    }
    // Keeps the furthest column reached after a piece, as cursorCol can drop back when it wraps.
    endCol = std::max<int>(endCol, s.cursorCol);
  }
  s.textEndCol = endCol;
  s.currentLine.clear();
  s.cursorCol = startCol;
  s.cursorRow = static_cast<uint8_t>(s.cursorRow + 1);
  placeHardwareCursor(ctx);
}

int visibleLength(std::string_view line) {
  // Each "~" takes itself and its code off the length: "~Rred" gives 5 - 2 = 3. A button needs no
  // correction, since its two bars are shown as blanks.
  const auto tildes = std::count(line.begin(), line.end(), '~');
  return static_cast<int>(line.size()) - 2 * static_cast<int>(tildes);
}

void centreLine(EngineContext& ctx, int width) {
  std::string& line = ctx.state.currentLine;
  int visible = visibleLength(line);
  // A line that is too long is cut at its end, counting codes as characters, and gets no padding;
  // a width below zero empties it.
  if (width < visible) {
    line.resize(static_cast<size_t>(std::max(width, 0)));
    visible = width;
  }
  int d = width - visible;
  // The line holds at most 150 characters: padding beyond that is cut off
  // at the end, as each step of the original cut it.
  const auto append = [&line] {
    if (line.size() < kLineChars) line.push_back(' ');
  };
  // The odd blank goes to the right: "abc" in 10 columns gets 3 blanks in front and 4 behind.
  if (d % 2 != 0) {
    append();
    --d;
  }
  const int steps = std::min(d / 2, static_cast<int>(kLineChars));
  for (int k = 0; k < steps; ++k) {
    append();
    line.insert(line.begin(), ' ');
    if (line.size() > kLineChars) line.resize(kLineChars);
  }
}

}  // namespace lp
