// The console interpreter of ANSI pictures: colours, cursor movement,
// erasing, wrapping and scrolling, cell by cell.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/text/ansi_screen.h"

namespace lp {
namespace {

AnsiScreen draw(std::string_view text, AnsiScreen start = {}) {
  drawAnsi(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), start);
  return start;
}

std::string rowText(const AnsiScreen& s, int row, int col, int len) {
  std::string out;
  for (int c = col; c < col + len; ++c) out += static_cast<char>(s.screen.ch(c, row));
  return out;
}

TEST(AnsiScreen, ColoursAndPositionsLandOnTheirCells) {
  const AnsiScreen s = draw("\x1b[2J\x1b[1;33;44mAB\x1b[5;10HC\x1b[0mD\x1b[3HE\x1b[;7fF");
  EXPECT_EQ(rowText(s, 1, 1, 3), "AB ");
  EXPECT_EQ(s.screen.attr(1, 1), 0x1E);  // bright yellow on blue
  EXPECT_EQ(s.screen.attr(3, 1), 0x07);  // erased in the colours of the time
  EXPECT_EQ(s.screen.ch(10, 5), 'C');
  EXPECT_EQ(s.screen.attr(10, 5), 0x1E);
  EXPECT_EQ(s.screen.ch(11, 5), 'D');
  EXPECT_EQ(s.screen.attr(11, 5), 0x07);
  EXPECT_EQ(s.screen.ch(1, 3), 'E');  // a missing column is 1
  EXPECT_EQ(s.screen.ch(7, 1), 'F');  // a missing row is 1
  EXPECT_EQ(s.col, 8);
  EXPECT_EQ(s.row, 1);
}

TEST(AnsiScreen, GraphicRenditionsGiveTheTextScreenAttribute) {
  const struct {
    const char* sequence;
    uint8_t attr;
  } cases[] = {
      {"\x1b[m", 0x07},          {"\x1b[0m", 0x07},       {"\x1b[1m", 0x0F},
      {"\x1b[5m", 0x87},         {"\x1b[7m", 0x70},       {"\x1b[31;42m", 0x24},
      {"\x1b[34;1m", 0x09},      {"\x1b[36;41;8m", 0x44}, {"\x1b[1;32;45m\x1b[0;33m", 0x06},
      {"\x1b[37;40;7;1m", 0x78},
  };
  for (const auto& c : cases) {
    const AnsiScreen s = draw(std::string(c.sequence) + "x");
    EXPECT_EQ(s.screen.attr(1, 1), c.attr) << c.sequence + 1;
  }
}

TEST(AnsiScreen, LongLinesWrapAtColumnEightyAndTheBottomScrolls) {
  const AnsiScreen wrapped = draw(std::string(85, 'x') + "y");
  EXPECT_EQ(rowText(wrapped, 1, 1, 80), std::string(80, 'x'));
  EXPECT_EQ(rowText(wrapped, 2, 1, 6), "xxxxxy");
  EXPECT_EQ(wrapped.col, 7);
  EXPECT_EQ(wrapped.row, 2);

  // The console moves on after the 80th column at once: CR LF then leaves an empty row.
  const AnsiScreen full = draw(std::string(80, 'a') + "\r\nb");
  EXPECT_EQ(full.screen.ch(1, 2), ' ');
  EXPECT_EQ(full.screen.ch(1, 3), 'b');

  std::string rows;
  for (int r = 1; r <= 26; ++r) rows += "row" + std::to_string(r) + "\r\n";
  const AnsiScreen scrolled = draw("\x1b[44m" + rows);
  EXPECT_EQ(rowText(scrolled, 1, 1, 4), "row3");
  EXPECT_EQ(rowText(scrolled, 24, 1, 5), "row26");
  EXPECT_EQ(scrolled.screen.ch(1, 25), ' ');
  EXPECT_EQ(scrolled.screen.attr(1, 25), 0x17);  // the new row in the colours of the time (blue)
  EXPECT_EQ(scrolled.row, 25);
}

TEST(AnsiScreen, CursorMovesStopAtTheEdgesAndComeBackWhenSaved) {
  const struct {
    const char* text;
    int col;
    int row;
  } cases[] = {
      {"\x1b[10;10H\x1b[3A", 10, 7},
      {"\x1b[2;2H\x1b[9A", 2, 1},
      {"\x1b[B", 1, 2},
      {"\x1b[99B", 1, 25},
      {"\x1b[5C\x1b[2D", 4, 1},
      {"\x1b[200C", 80, 1},
      {"\x1b[9D", 1, 1},
      {"\x1b[99;99H", 80, 25},
      {"\x1b[0;0H", 1, 1},
      {"ab\x1b[s\x1b[9;9Hcd\x1b[u", 3, 1},
      {"abc\b\b", 2, 1},
      {"a\tb", 10, 1},
      {"abcdefgh\t", 17, 1},
      {"ab\rc", 2, 1},
      {"a\nb", 3, 2},
  };
  for (const auto& c : cases) {
    const AnsiScreen s = draw(c.text);
    EXPECT_EQ(s.col, c.col) << c.text;
    EXPECT_EQ(s.row, c.row) << c.text;
  }
}

TEST(AnsiScreen, ErasingAndTheEndOfFileByte) {
  AnsiScreen start;
  start.screen.fill('#', 0x1F);
  const AnsiScreen line = draw("\x1b[41m\x1b[3;5H\x1b[K", start);
  EXPECT_EQ(line.screen.ch(4, 3), '#');
  EXPECT_EQ(line.screen.ch(5, 3), ' ');
  EXPECT_EQ(line.screen.attr(80, 3), 0x47);
  EXPECT_EQ(line.screen.ch(1, 4), '#');

  const AnsiScreen cleared = draw("\x1b[5;5H\x1b[2J", start);
  EXPECT_EQ(cleared.screen.ch(40, 12), ' ');
  EXPECT_EQ(cleared.col, 1);
  EXPECT_EQ(cleared.row, 1);

  const AnsiScreen ended = draw(
      "ab\x1a"
      "cd");
  EXPECT_EQ(rowText(ended, 1, 1, 4), "ab  ");

  // Tab blanks, a bell, BS that does not erase, characters of the code page.
  const AnsiScreen mixed = draw("a\tb\a\bc\xdb\x01");
  EXPECT_EQ(rowText(mixed, 1, 1, 11), std::string("a       c\xdb\x01"));
  EXPECT_EQ(mixed.bells, 1);
}

TEST(AnsiScreen, UnknownAndUnfinishedSequencesDrawNothing) {
  for (const char* text : {"\x1b[=7h", "\x1b[0;59;\"dir\";13p",
                           "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;"
                           "13;14;15;16;17;18;19;20m",
                           "\x1b[", "\x1b[12", "\x1b[99999999999A"}) {
    const AnsiScreen s = draw(text);
    EXPECT_EQ(rowText(s, 1, 1, 5), "     ") << text + 1;
  }
  // An ESC that starts no sequence is an ordinary character.
  EXPECT_EQ(draw("\x1bx").screen.ch(1, 1), 0x1B);
}

}  // namespace
}  // namespace lp
