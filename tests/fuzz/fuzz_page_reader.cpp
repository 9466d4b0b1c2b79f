// Fuzz target: the page file reader and the unpacking of every page, on any bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/hypertext/hypertext.h"

// Reads the bytes once as each kind of page file and, where that gives Ok, takes every index entry
// through packedPage and unpackPage, trapping when a size passes its limit.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  for (const auto kind : {lp::PageFileKind::Help, lp::PageFileKind::Hypertext}) {
    lp::PageFile file;
    // Bytes refused as one kind still get their turn as the other.
    if (lp::readPageFile(bytes, kind, file) != lp::PageFileStatus::Ok) continue;
    if (file.index.size() > lp::kMaxPages) __builtin_trap();
    for (const auto& entry : file.index) {
      const auto packed = lp::packedPage(bytes, entry);
      if (packed.size() > lp::kMaxPackedPageBytes) __builtin_trap();
      const auto lines = lp::unpackPage(packed, file.codeTable);
      if (lines.size() > lp::kMaxPageLines) __builtin_trap();
      for (const auto& line : lines)
        if (line.size() > lp::kPageLineChars) __builtin_trap();
    }
    (void)lp::findPageTitle(file, "word");
  }
  return 0;
}
