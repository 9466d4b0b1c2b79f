// The stock pictures, written here as they look and turned into code page
// 437 once, when first drawn.
#include "features/drawing/stock_pictures.h"

#include <initializer_list>
#include <string_view>

#include "platform/screen/display.h"
#include "platform/text/cp437.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

// Keeps the pictures as readable UTF-8 rows, converts them to code page 437 and writes them to the
// screen. Each picture function holds its result in a local static, so the conversion runs on the
// first call and later calls return a reference to the same object. The marquee's rows are put
// together from two ends and a repeated middle, while the other pictures are converted row by row
// as they stand.
Picture fromUtf8(std::initializer_list<std::string_view> rows) {
  Picture picture;
  for (const std::string_view row : rows) picture.push_back(utf8ToCp437(row));
  return picture;
}

// The marquee's rows: a left end, 47 middle characters, a right end.
std::string marqueeRow(std::string_view left, std::string_view middle, std::string_view right) {
  // The parts are converted before they are joined, so each character is one byte and the row's
  // length is its width: 15 + 47 + 15 = 77.
  std::string row = utf8ToCp437(left);
  const std::string fill = utf8ToCp437(middle);
  for (int i = 0; i < 47; ++i) row += fill;
  return row + utf8ToCp437(right);
}

}  // namespace

const Picture& robotPicture() {
  static const Picture picture = fromUtf8({
      "       .     .             ",   "     .─╨─╥──═╩══──═══─┐    ",
      "     │° °║° ⌐--    -¬°│    ",   "     │ . ║  ≤O  ═╖ O≥ │    ",
      "     │:::║       ║    │    ",   "     │   ║     ╘═╨╛   │    ",
      "     │. .║  ╙╫╫╫╫╫╫╫╜ │    ",   "     │.¡.║    ╙╨╨╨╜   │    ",
      "     └───╨─┬────╥─────┘    ",   "       ┌─╥─│ΘΘΘε║╖         ",
      "╓════╥─╪═╩═╧._^_╨╩════┐╖   ",   "║ () ║ │ °  .∙=≡=∙. ° │║   ",
      "║    ║ │   (╗║▒▓▒║╔)  │║   ",   "║    ║ │ °  ║║ ║┌╨╨─╥┐│║   ",
      "║╒═══╧═╧═════╩═╩╛. ─╨╧════╦╗ ", "║│()              (O)════╦╬╝ ",
      "╙╘══════════════╗ (O)═══╦╬╝  ", " ║ °°  │       │╚═══════╩╝   ",
      " ║     │ °───(═╩═)──  │║     ",
  });
  return picture;
}

const Picture& rememberFigure() {
  // Each row is 13 columns wide. The backslash in the last row only escapes the quote mark and
  // takes no column, so that line looks one longer here.
  static const Picture picture = fromUtf8({
      "V  ╒╤─╤╕     ",
      "║  │ ┴ │     ",
      "╚══╡ ≡ ╞════C",
      "   │°.°│     ",
      "  ╒┴───┴╕    ",
      "   ╘╛\"╘╛     ",
  });
  return picture;
}

const Picture& pointingHand() {
  // These rows have no trailing blanks and differ in length: the second is 25 columns wide, the
  // last 6.
  static const Picture picture = fromUtf8({
      "─────┐    .────┐",
      "({({(├──/  ───═───────┬─╖",
      "})})}│        ───┬────══╝",
      "({({(│        ──┬'",
      ")})})│       ──┬'",
      "{({({╞─────────'",
      "╨╨╨╨╨╛",
  });
  return picture;
}

const Picture& marqueeFrame() {
  static const Picture picture = [] {
    const std::string top = marqueeRow("╔╦╦═╤═╤═╤═╤═╤═╤", "═", "╤═╤═╤═╤═╤═╤═╦╦╗");
    const std::string even = marqueeRow("╟╫╫─▓─┼─▓─┼─▓─┼", " ", "┼─▓─┼─▓─┼─▓─╫╫╢");
    const std::string odd = marqueeRow("╟╫╫─┼─▓─┼─▓─┼─▓", " ", "▓─┼─▓─┼─▓─┼─╫╫╢");
    const std::string bottom = marqueeRow("╚╩╩═╧═╧═╧═╧═╧═╧", "═", "╧═╧═╧═╧═╧═╧═╩╩╝");
    // At the left end the shaded cells of the odd rows sit two columns further right than those of
    // the even rows, so alternating them staggers the pattern. The seven middle rows match the
    // seven text lines of the marquee command, which draws the frame from row 9 and writes from
    // row 10.
    return Picture{top, even, odd, even, odd, even, odd, even, bottom};
  }();
  return picture;
}

const Picture& captionIcon() {
  static const Picture picture = fromUtf8({" ┌╪┐ ", "╒╪═╪╕", "╘│:│╛", " ╞╤╡ ", " ╧┴╧ "});
  return picture;
}

// Every row starts at the same column, so the leading blanks inside a row make its indent. A
// picture of nine rows started at row 9 ends on row 17.
void drawPicture(Display& d, const Picture& picture, int col, int row, uint8_t attr) {
  for (const std::string& line : picture) fastWrite(d, line, col, row++, attr);
}

}  // namespace lp
