// Splitting a chapter file's bytes into script lines.
#include "engine/chapter_lines.h"

#include <algorithm>

namespace lp {

namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kLineFeed = 0x0A;

}  // namespace

bool ChapterLines::atEnd() const {
  return pos_ >= bytes_.size() || bytes_[pos_] == kEndOfFileByte;
}

void ChapterLines::readLine(std::string& line) {
  const size_t size = bytes_.size();
  const uint8_t* data = bytes_.data();
  // A lone LF also ends a line, so that a chapter saved with Unix line ends
  // still reads as lines rather than as one long line.
  size_t end = pos_;
  while (end < size) {
    const uint8_t b = data[end];
    if (b == kCarriageReturn || b == kLineFeed || b == kEndOfFileByte) break;
    ++end;
  }
  if (end > pos_) {
    line.assign(reinterpret_cast<const char*>(data + pos_), std::min(end - pos_, kMaxLineChars));
  } else {
    line.clear();
  }
  pos_ = end;
  if (pos_ >= size || data[pos_] == kEndOfFileByte) return;
  if (data[pos_] == kCarriageReturn) {
    ++pos_;
    if (pos_ < size && data[pos_] == kLineFeed) ++pos_;
  } else {
    ++pos_;  // the lone LF
  }
}

}  // namespace lp
