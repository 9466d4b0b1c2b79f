// Splitting chapter files into lines, and recognising their signatures.
#include "engine/chapter_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/chapter_reader.h"

namespace lp {
namespace {

// Feeds strings to ChapterLines and classifyChapterSignature as raw bytes and compares the lines
// or the kind of file that come out. bytesOf gives a view and not a copy, so the string must
// outlive the span made from it. Callers read lines until atEnd, which turns true with the last
// line and not one read later.
std::span<const uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::vector<std::string> allLines(const std::string& text) {
  ChapterLines lines(bytesOf(text));
  std::vector<std::string> out;
  std::string line;
  // Testing before reading makes an empty file, or one that begins with the end-of-file byte, give
  // no lines instead of one empty line.
  while (!lines.atEnd()) {
    lines.readLine(line);
    out.push_back(line);
  }
  return out;
}

TEST(ChapterLines, SplitsAtLineBreaksAndStopsAtTheEndOfFileByte) {
  using Lines = std::vector<std::string>;
  const struct {
    // Some literals are split after \x1A because a hex escape takes in all hex digits that follow
    // it, and "cd" would become part of the number.
    std::string bytes;
    // A line keeps 150 characters and the rest is dropped up to its break, so 200 x's are followed
    // by "next" and not by the other 50. An end-of-file byte within the dropped part still ends
    // the file.
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // no break after the last line
      {"a\nb\n", {"a", "b"}},  // Unix line ends
      {"a\rb", {"a", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\n\x1A#X\r\n", {"a"}},
      {"ab\x1A"
       "cd",
       {"ab"}},
      {"\x1A", {}},
      {"", {}},
      {std::string(200, 'x') + "\r\nnext", {std::string(150, 'x'), "next"}},
      {std::string(160, 'y') + "\x1A"
                               "more\r\nnext",
       {std::string(150, 'y')}},
  };
  for (const auto& c : cases) EXPECT_EQ(allLines(c.bytes), c.lines) << c.bytes;
}

TEST(ChapterLines, ReadingPastTheEndGivesEmptyLinesAndRestartGoesBackToTheFirst) {
  const std::string text = "one\r\ntwo";
  ChapterLines lines(bytesOf(text));
  std::string line = "stale";
  lines.readLine(line);
  lines.readLine(line);
  EXPECT_TRUE(lines.atEnd());
  // The string holds "two" at this point, so the empty result shows that readLine clears it even
  // with nothing left to read.
  lines.readLine(line);
  EXPECT_EQ(line, "");
  EXPECT_TRUE(lines.atEnd());
  lines.restart();
  lines.readLine(line);
  EXPECT_EQ(line, "one");
}

TEST(ChapterLines, SignatureNamesTheKindOfFile) {
  const struct {
    // The two scrambled kinds differ in the third byte, and three bytes alone are not enough to
    // tell, so such a file counts as plain.
    std::string bytes;
    ChapterSignature kind;
  } cases[] = {
      {std::string("\x03\x43\x04\x50\r\n", 6), ChapterSignature::OlderScrambled},
      {std::string("\x03\x43\x9C\x50", 4), ChapterSignature::NewerScrambled},
      {std::string("\x03"
                   "CHP\r\n"),
       ChapterSignature::OldFormat},
      {std::string("CHP\r\n"), ChapterSignature::Plain},
      {std::string("\x03\x43\x04"), ChapterSignature::Plain},  // too short for a signature
      {std::string(""), ChapterSignature::Plain},
      {std::string("#EF\r\n"), ChapterSignature::Plain},
  };
  for (const auto& c : cases) EXPECT_EQ(classifyChapterSignature(bytesOf(c.bytes)), c.kind);
}

}  // namespace
}  // namespace lp
