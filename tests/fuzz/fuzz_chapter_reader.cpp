// Fuzz target: the chapter line reader on any bytes, plain and descrambled
// with our own offsets and with those recovered from the bytes
// (fuzz_chapter_play plays the bytes as a chapter).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/chapter_lines.h"
#include "engine/chapter_scramble.h"
#include "engine/scramble_recovery.h"

namespace {

// Every read either moves on or stands at the end; lines keep to 150
// characters; a line descrambled with the recovered offsets scrambles back.
void readAllLines(std::span<const uint8_t> bytes, const lp::ScrambleOffsets& offsets) {
  lp::ChapterLines lines(bytes);
  std::string line;
  size_t reads = 0;
  while (!lines.atEnd()) {
    const size_t before = lines.position();
    lines.readLine(line);
    if (line.size() > lp::ChapterLines::kMaxLineChars) __builtin_trap();
    if (lines.position() <= before || lines.position() > bytes.size()) __builtin_trap();
    std::string recovered = line;
    lp::descrambleLine(recovered, offsets);
    lp::scrambleLine(recovered, offsets);
    if (recovered != line) __builtin_trap();
    lp::descrambleLine(line);
    if (++reads > bytes.size() + 1) __builtin_trap();
  }
  lines.readLine(line);  // past the end: an empty line
  if (!line.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  readAllLines(bytes, lp::recoverScrambleOffsets(bytes).offsets);
  return 0;
}
