// The argument routines that every handler takes its arguments with.
#include "engine/interpreter/arguments.h"

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace lp::test {
namespace {

// Tests the routines that take arguments off the front of state.currentLine, each leaving what
// follows its comma for the next one to take. Bad numbers set stopChapter and show a message that
// waits for a key, which is why the number tests queue one first. The line, the stop flag and the
// colours are shared state, so each case gets its own fixture.
struct SubLetterCase {
  const char* line;
  // Matters only when the line has no comma: "F" is then emptied if true and left whole if false,
  // so that a line of plain text such as "Hello" is not lost.
  bool clearIfNoComma;
  char letter;
  const char* rest;
};

TEST(Arguments, SubLetterTakesUpToTheFirstComma) {
  const SubLetterCase cases[] = {
      {"F,1,2", true, 'F', "1,2"},   {"F", true, 'F', ""},
      {"F", false, 'F', "F"},        {"Hello", false, 'H', "Hello"},
      {",text", false, ',', "text"}, {"X,Hi, there", false, 'X', "Hi, there"},
      {"", true, '\0', ""},          {"C,1,80", false, 'C', "1,80"},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    f.line(c.line);
    // The letter is the first character whatever it is: ",text" gives the comma itself, and an
    // empty line gives '\0'.
    EXPECT_EQ(takeSubLetter(f.state, c.clearIfNoComma), c.letter) << c.line;
    EXPECT_EQ(f.state.currentLine, c.rest) << c.line;
  }
}

struct NumberCase {
  const char* line;
  bool ok;
  // The low byte of the number: 300 - 256 = 44, and -1 becomes 255. After an error it is still the
  // 99 set before the call, so the caller's value survives.
  uint8_t result;
  const char* rest;
};

TEST(Arguments, NumberKeepsTheLowByteAndStopsTheChapterOnAnError) {
  const NumberCase cases[] = {
      {"12", true, 12, ""},     {"12,34", true, 12, "34"}, {"300", true, 44, ""},
      {"$1F,x", true, 31, "x"}, {" 7,", true, 7, ""},      {"-1", true, 255, ""},
      {"ab,5", false, 99, ""},  {"", false, 99, ""},       {"7 ", false, 99, ""},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    f.fe.key(13);  // closes the message box of a bad number
    f.line(c.line);
    uint8_t result = 99;
    EXPECT_EQ(takeNumber(f.ctx, result), c.ok) << c.line;
    EXPECT_EQ(result, c.result) << c.line;
    EXPECT_EQ(f.state.stopChapter, !c.ok) << c.line;
    // The message box took the key exactly when the number was bad.
    EXPECT_EQ(f.fe.inputLeft(), c.ok) << c.line;
    // What remains of the line after an error is left open here.
    if (c.ok) {
      EXPECT_EQ(f.state.currentLine, c.rest) << c.line;
    }
  }
}

struct PairCase {
  const char* line;
  bool ok;
  int16_t first;
  int16_t second;
  const char* rest;
};

// Both values keep 16 bits, unlike takeNumber's byte, so 70000 arrives as 4464. "5" fails for want
// of a comma, and "1,,3" because the second number is empty. Text after the second comma is kept
// whole, with its own commas.
TEST(Arguments, PairNeedsACommaBetweenTwoNumbers) {
  const PairCase cases[] = {
      {"1,2", true, 1, 2, ""},
      {"1,2,3", true, 1, 2, "3"},
      {"10,20,Hello, world", true, 10, 20, "Hello, world"},
      {"-1,70000", true, -1, 4464, ""},
      {"5", false, 0, 0, ""},
      {"x,2", false, 0, 0, ""},
      {"1,y", false, 0, 0, ""},
      {"1,,3", false, 0, 0, ""},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    f.fe.key(13);
    f.line(c.line);
    int16_t first = 0;
    int16_t second = 0;
    EXPECT_EQ(takePair(f.ctx, first, second), c.ok) << c.line;
    EXPECT_EQ(f.state.stopChapter, !c.ok) << c.line;
    // After a failure only the return value and the stop flag are fixed; the outputs and the line
    // are not checked.
    if (!c.ok) continue;
    EXPECT_EQ(first, c.first) << c.line;
    EXPECT_EQ(second, c.second) << c.line;
    EXPECT_EQ(f.state.currentLine, c.rest) << c.line;
  }
}

struct ColoursCase {
  const char* line;
  bool ok;
  // Expected colours, which are the defaults 3 and 5 passed below both for an empty line and for a
  // bad number.
  uint8_t fg;
  uint8_t bg;
  const char* rest;
};

TEST(Arguments, ColoursFallBackToTheDefaultsAndBecomeTheScreenColours) {
  const ColoursCase cases[] = {
      {"", true, 3, 5, ""},
      {"12,1", true, 12, 1, ""},
      {"12,1,Title", true, 12, 1, "Title"},
      {"x,1", false, 3, 5, ""},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    f.fe.key(13);
    f.line(c.line);
    EXPECT_EQ(takeColours(f.ctx, 3, 5), c.ok) << c.line;
    EXPECT_EQ(f.state.textFg, c.fg) << c.line;
    EXPECT_EQ(f.state.textBg, c.bg) << c.line;
    // The display attribute has to follow the state's colours even when the call fails.
    EXPECT_EQ(f.p.display.textAttr, makeAttr(c.fg, c.bg)) << c.line;
    if (c.ok) {
      EXPECT_EQ(f.state.currentLine, c.rest) << c.line;
    }
  }
}

}  // namespace
}  // namespace lp::test
