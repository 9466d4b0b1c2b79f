// The line splitting of chapter files: DOS text lines ended by CR LF, cut to
// 150 characters, with the end-of-file byte 0x1A ending the file early.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace lp {

class ChapterLines {
 public:
  static constexpr size_t kMaxLineChars = 150;
  static constexpr uint8_t kEndOfFileByte = 0x1A;

  ChapterLines() = default;
  explicit ChapterLines(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // Reads the next line into LINE (reusing its buffer): at most 150
  // characters; the rest of a longer line and the line break are skipped.
  // Past the end the line is empty.
  void readLine(std::string& line);
  // No bytes left, or the next byte is the end-of-file byte.
  bool atEnd() const;
  void restart() { pos_ = 0; }
  // POS is a line's start, as position() gave it.
  void seek(size_t pos) { pos_ = pos; }
  size_t position() const { return pos_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace lp
