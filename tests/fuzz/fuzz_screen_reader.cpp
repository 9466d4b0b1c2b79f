// Fuzz target: the screen file reader and the unpacking of what it finds, on any bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/screens/screen_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  std::vector<lp::ScreenFileEntry> entries;
  if (lp::readScreenDirectory(bytes, entries) != lp::ScreenFileStatus::Ok) return 0;
  if (entries.size() > lp::kMaxScreenEntries) __builtin_trap();
  for (const auto& entry : entries) {
    lp::PackedScreen packed;
    if (lp::findStoredScreen(bytes, entry.name, packed) != lp::ScreenFileStatus::Ok) continue;
    if (packed.bytes.size() > lp::kMaxPackedScreenBytes) __builtin_trap();
    lp::ScreenImage image{};
    // A picture that unpacks packs again into one that unpacks the same.
    if (lp::decodeScreenImage(packed.bytes, packed.split, image)) {
      const lp::PackedScreen again = lp::packScreenImage(image);
      lp::ScreenImage back{};
      if (!lp::decodeScreenImage(again.bytes, again.split, back) || back != image) __builtin_trap();
    }
  }
  return 0;
}
