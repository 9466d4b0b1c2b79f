// Scrambled chapter files: a signature line, then every script line with its
// characters shifted by one of two small offsets, alternating by position.
// Descrambling adds the offset; scrambling subtracts it. Our own offsets of 1
// and 2 keep every printable character (32 and above) and the tab clear of
// the carriage-return, line-feed and end-of-file bytes; files made by other
// tools may use other pairs (see scramble_recovery.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lp {

struct ScrambleOffsets {
  uint8_t odd = 1;   // positions 1, 3, 5, ... counted from 1
  uint8_t even = 2;  // positions 2, 4, 6, ...
  bool operator==(const ScrambleOffsets&) const = default;
};

inline constexpr ScrambleOffsets kDefaultScrambleOffsets{};

inline constexpr std::array<uint8_t, 4> kOlderScrambledSignature = {0x03, 0x43, 0x04, 0x50};
inline constexpr std::array<uint8_t, 4> kNewerScrambledSignature = {0x03, 0x43, 0x9C, 0x50};
inline constexpr std::array<uint8_t, 4> kOldChapterSignature = {0x03, 'C', 'H', 'P'};

// "ODD,EVEN", as the command line takes a pair and the trace and the kit name it.
inline std::string offsetsText(ScrambleOffsets offsets) {
  return std::to_string(offsets.odd) + "," + std::to_string(offsets.even);
}

inline uint8_t scrambleOffsetAt(size_t index, ScrambleOffsets offsets) {  // index from 0
  return index % 2 == 0 ? offsets.odd : offsets.even;
}

inline void descrambleLine(std::string& line, ScrambleOffsets offsets = kDefaultScrambleOffsets) {
  for (size_t i = 0; i < line.size(); ++i)
    line[i] = static_cast<char>(static_cast<uint8_t>(line[i]) + scrambleOffsetAt(i, offsets));
}

inline void scrambleLine(std::string& line, ScrambleOffsets offsets = kDefaultScrambleOffsets) {
  for (size_t i = 0; i < line.size(); ++i)
    line[i] = static_cast<char>(static_cast<uint8_t>(line[i]) - scrambleOffsetAt(i, offsets));
}

}  // namespace lp
