// Colours, typed characters and mouse cells of the terminal front end.
#include "platform/terminal/terminal_mapping.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/key_codes.h"
#include "platform/screen/text_screen.h"
#include "platform/text/cp437.h"

namespace lp {

namespace {

// The colours of the VGA text palette; 6 is brown, not dark yellow.
constexpr std::array<uint32_t, 16> kVgaRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// VGA numbers count blue, green, red as bits 0, 1, 2; terminal colours count
// red, green, blue.
constexpr std::array<int, 8> kVgaToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The channel levels of the xterm 6x6x6 colour cube. The first gap is 95 and the others 40, so the
// nearest level is searched for, not divided out.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int channel(uint32_t rgb, int shift) {
  return static_cast<int>((rgb >> shift) & 0xFF);
}

// The square root is left out because the results are only compared. The largest, 3 * 255 * 255,
// fits an int easily.
int distance(int r1, int g1, int b1, int r2, int g2, int b2) {
  return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

// Returns an index from 0 to 5, not the level itself: 170 gives 3 (level 175). On a tie the lower
// level stays, so 115 gives 1 (level 95).
int nearestLevel(int value) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(kCubeLevels[static_cast<size_t>(i)] - value) <
        std::abs(kCubeLevels[static_cast<size_t>(best)] - value)) {
      best = i;
    }
  }
  return best;
}

}  // namespace

// Counts between the steps fall to the lower depth: 88 colours are used as 16.
ColourDepth colourDepthFor(bool hasColours, int colourCount) {
  if (!hasColours || colourCount < 8) return ColourDepth::Mono;
  if (colourCount >= 256) return ColourDepth::Xterm256;
  if (colourCount >= 16) return ColourDepth::Basic16;
  return ColourDepth::Basic8;
}

// Takes the nearest cube colour, then lets one of the 24 greys replace it only when strictly
// closer. For 0xAAAAAA the cube gives 145 at distance 75, but grey 168 is at 12, so the result is
// 248. Entries 0 to 15 are never returned, since terminals let users recolour them.
int nearestXterm256(uint32_t rgb) {
  const int r = channel(rgb, 16), g = channel(rgb, 8), b = channel(rgb, 0);
  const int ri = nearestLevel(r), gi = nearestLevel(g), bi = nearestLevel(b);
  int best = 16 + 36 * ri + 6 * gi + bi;
  int bestDistance =
      distance(r, g, b, kCubeLevels[static_cast<size_t>(ri)], kCubeLevels[static_cast<size_t>(gi)],
               kCubeLevels[static_cast<size_t>(bi)]);
  for (int i = 0; i < 24; ++i) {
    const int grey = 8 + 10 * i;
    const int d = distance(r, g, b, grey, grey, grey);
    if (d < bestDistance) {
      bestDistance = d;
      best = 232 + i;
    }
  }
  return best;
}

TerminalColours terminalColours(uint8_t attr, ColourDepth depth) {
  const int fg = attrFg(attr), bg = attrBg(attr);
  TerminalColours out;
  switch (depth) {
    case ColourDepth::Xterm256:
      out.fg = nearestXterm256(kVgaRgb[static_cast<size_t>(fg)]);
      out.bg = nearestXterm256(kVgaRgb[static_cast<size_t>(bg)]);
      break;
    case ColourDepth::Basic16:
      // The low three bits pick the hue and bit 3 the bright half: 12 becomes 1 + 8 = 9, bright
      // red.
      out.fg = kVgaToAnsi[static_cast<size_t>(fg & 7)] + (fg >= 8 ? 8 : 0);
      // The background is not masked, so attrBg must stay within 0 to 7, the size of the table.
      out.bg = kVgaToAnsi[static_cast<size_t>(bg)];
      break;
    case ColourDepth::Basic8:
      out.fg = kVgaToAnsi[static_cast<size_t>(fg & 7)];
      out.bg = kVgaToAnsi[static_cast<size_t>(bg)];
      // Eight colours have no bright half, so bold stands in for it.
      out.bold = fg >= 8;
      break;
    case ColourDepth::Mono:
      // As on a monochrome adapter: a light background with a dark foreground
      // is inverse video, a bright foreground is intense.
      out.reverse = bg != 0 && (fg & 7) == 0;
      out.bold = fg >= 8;
      break;
  }
  return out;
}

// The event stays a plain key unless a branch sets another kind. Nothing is returned for a
// character that code page 437 lacks.
std::optional<InputEvent> eventForTypedChar(char32_t ch) {
  InputEvent ev;
  // Ctrl-Space gives a zero, which the key reader has no use for.
  if (ch == 0) return std::nullopt;
  // Ctrl-C normally arrives as a signal; if it is read as a character instead, it still gives a
  // break.
  if (ch == 3) {
    ev.kind = InputEvent::Kind::Break;
    return ev;
  }
  if (ch == U'\r' || ch == U'\n') {
    ev.code = keys::kEnter;
  } else if (ch == 127 || ch == 8) {
    ev.code = keys::kBackspace;
  } else if (ch < 128) {
    // Control characters are keys (Tab, Ctrl-letters), not text.
    if (ch >= 32) ev.kind = InputEvent::Kind::Char;
    ev.code = static_cast<int>(ch);
  } else if (auto code = unicodeToCp437(ch)) {
    ev.kind = InputEvent::Kind::Char;
    ev.code = *code;
  } else {
    return std::nullopt;
  }
  return ev;
}

// The range test comes before the cast, which would cut a larger code point down to a char.
std::optional<int> altKeyFor(char32_t ch) {
  if ((ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z')) {
    return keys::altLetter(static_cast<char>(ch));
  }
  return std::nullopt;
}

// Halving rounds down, so an odd spare column or row goes to the right or bottom: 101 columns give
// originCol 10, with 11 left over.
ScreenPlacement placeScreen(int terminalCols, int terminalRows) {
  ScreenPlacement p;
  p.fits = terminalCols >= kScreenCols && terminalRows >= kScreenRows;
  if (p.fits) {
    p.originCol = (terminalCols - kScreenCols) / 2;
    p.originRow = (terminalRows - kScreenRows) / 2;
  }
  return p;
}

// Curses counts from 0 and screen cells from 1. With originCol 10, x = 10 is column 1, x = 89 is
// column 80, and x = 90 is outside.
std::optional<Cell> cellUnder(const ScreenPlacement& placement, int x, int y) {
  if (!placement.fits) return std::nullopt;
  const Cell cell{x - placement.originCol + 1, y - placement.originRow + 1};
  if (!TextScreen::inside(cell.col, cell.row)) return std::nullopt;
  return cell;
}

// Expects a placement that fits. A point off the screen is pulled to the closest edge, so a button
// release there still gets a valid cell.
Cell nearestCell(const ScreenPlacement& placement, int x, int y) {
  return Cell{std::clamp(x - placement.originCol + 1, 1, kScreenCols),
              std::clamp(y - placement.originRow + 1, 1, kScreenRows)};
}

// The larger change decides and a tie counts as vertical: 3 right and 3 up gives kMouseUp.
// Distance is not reported, only direction.
int movementCode(int dCol, int dRow) {
  if (dCol == 0 && dRow == 0) return 0;
  if (std::abs(dRow) >= std::abs(dCol)) return dRow < 0 ? keys::kMouseUp : keys::kMouseDown;
  return dCol < 0 ? keys::kMouseLeft : keys::kMouseRight;
}

}  // namespace lp
