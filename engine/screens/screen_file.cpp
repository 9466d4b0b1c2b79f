// The screen file (.SCR): reading the directory, looking a screen up,
// unpacking and packing the run-length coded streams, writing a whole file.
#include "engine/screens/screen_file.h"

#include <algorithm>

#include "platform/bytes/byte_reader.h"

namespace lp {

namespace {

constexpr std::array<uint8_t, 4> kScreenSignature = {0x03, 'S', 0x04, 'R'};
constexpr std::array<uint8_t, 4> kOldScreenSignature = {0x03, 'S', 'C', 'R'};
// The kit writes runs of at most this many cells.
constexpr size_t kLongestRun = 255;

bool startsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, 4>& signature) {
  return bytes.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), bytes.begin());
}

std::string capitals(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Decodes one stream into every second byte of IMAGE from FIRST on; the
// number of cells it stood for, which may be more than the screen holds.
size_t decodeStream(std::span<const uint8_t> stream, ScreenImage& image, size_t first,
                    bool& complete) {
  size_t cells = 0;
  auto put = [&](uint8_t v) {
    if (cells < kScreenCells) image[2 * cells + first] = v;
    ++cells;
  };
  complete = true;
  for (size_t i = 0; i < stream.size() && cells <= kScreenCells; ++i) {
    if (stream[i] != kScreenRunMark) {
      put(stream[i]);
      continue;
    }
    if (i + 2 >= stream.size()) {
      complete = false;  // a run mark without its count and value
      break;
    }
    const uint8_t count = stream[i + 1];
    const uint8_t value = stream[i + 2];
    for (uint8_t n = 0; n < count && cells <= kScreenCells; ++n) put(value);
    i += 2;
  }
  return cells;
}

}  // namespace

ScreenFileStatus readScreenDirectory(std::span<const uint8_t> file,
                                     std::vector<ScreenFileEntry>& entries) {
  entries.clear();
  if (startsWith(file, kOldScreenSignature)) return ScreenFileStatus::OldFormat;
  if (!startsWith(file, kScreenSignature)) return ScreenFileStatus::NotScreenFile;
  ByteReader r(file);
  r.skip(kScreenSignature.size());
  const uint32_t directory = r.u32();
  if (!r.ok() || directory >= file.size()) return ScreenFileStatus::Damaged;
  r.seek(directory);
  const uint8_t count = r.u8();
  if (count > kMaxScreenEntries || r.remaining() < count * kScreenEntryBytes)
    return ScreenFileStatus::Damaged;
  for (uint8_t i = 0; i < count; ++i) {
    ScreenFileEntry e;
    e.name = r.counted(kScreenNameChars);
    e.imageOffset = r.u32();
    e.imageSize = r.u16();
    entries.push_back(std::move(e));
  }
  return r.ok() ? ScreenFileStatus::Ok : ScreenFileStatus::Damaged;
}

std::string requestedScreenName(std::string_view argument) {
  const size_t comma = argument.find(',');
  if (comma != std::string_view::npos) argument.remove_prefix(comma + 1);
  return capitals(argument);
}

ScreenFileStatus findStoredScreen(std::span<const uint8_t> file, std::string_view screenName,
                                  PackedScreen& packed) {
  std::vector<ScreenFileEntry> entries;
  const ScreenFileStatus status = readScreenDirectory(file, entries);
  if (status != ScreenFileStatus::Ok) return status;
  return findScreenInDirectory(file, entries, screenName, packed);
}

ScreenFileStatus findScreenInDirectory(std::span<const uint8_t> file,
                                       std::span<const ScreenFileEntry> entries,
                                       std::string_view screenName, PackedScreen& packed) {
  const std::string wanted = capitals(screenName);
  const ScreenFileEntry* found = nullptr;
  for (const auto& e : entries)
    if (capitals(e.name) == wanted) found = &e;
  if (found == nullptr) return ScreenFileStatus::NotOnFile;
  if (found->imageSize > kMaxPackedScreenBytes) return ScreenFileStatus::Damaged;
  ByteReader r(file);
  r.seek(found->imageOffset);
  const uint16_t split = r.u16();
  if (!r.ok()) return ScreenFileStatus::Damaged;
  // A file cut short gives fewer bytes than the entry says: the byte count
  // is what is actually there, and unpacking judges the rest.
  packed.bytes = r.bytes(std::min<size_t>(found->imageSize, r.remaining()));
  packed.split = split;
  return ScreenFileStatus::Ok;
}

bool decodeScreenImage(std::span<const uint8_t> packed, uint16_t split, ScreenImage& image) {
  const size_t attrBytes = std::min<size_t>(split, packed.size());
  bool attrsComplete = false;
  bool charsComplete = false;
  const size_t attrCells = decodeStream(packed.first(attrBytes), image, 1, attrsComplete);
  const size_t charCells = decodeStream(packed.subspan(attrBytes), image, 0, charsComplete);
  return split <= packed.size() && attrsComplete && charsComplete && attrCells == kScreenCells &&
         charCells == kScreenCells;
}

std::vector<uint8_t> packScreenStream(std::span<const uint8_t> cells) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < cells.size()) {
    const uint8_t v = cells[i];
    size_t run = 1;
    while (i + run < cells.size() && cells[i + run] == v && run < kLongestRun) ++run;
    // A run costs three bytes; a 255 standing for itself must be a run (of one).
    if (run > 3 || v == kScreenRunMark) {
      out.insert(out.end(), {kScreenRunMark, static_cast<uint8_t>(run), v});
    } else {
      out.insert(out.end(), run, v);
    }
    i += run;
  }
  return out;
}

PackedScreen packScreenImage(const ScreenImage& image) {
  std::array<uint8_t, kScreenCells> chars{};
  std::array<uint8_t, kScreenCells> attrs{};
  for (size_t i = 0; i < static_cast<size_t>(kScreenCells); ++i) {
    chars[i] = image[2 * i];
    attrs[i] = image[2 * i + 1];
  }
  PackedScreen p;
  p.bytes = packScreenStream(attrs);
  p.split = static_cast<uint16_t>(p.bytes.size());
  const auto charStream = packScreenStream(chars);
  p.bytes.insert(p.bytes.end(), charStream.begin(), charStream.end());
  return p;
}

std::vector<uint8_t> writeScreenFile(std::span<const StoredScreen> screens) {
  ByteWriter w;
  w.bytes(kScreenSignature);
  w.u32(0);  // the directory offset, filled in below
  std::vector<uint32_t> offsets;
  for (const auto& s : screens) {
    offsets.push_back(static_cast<uint32_t>(w.data().size()));
    w.u16(s.packed.split);
    w.bytes(s.packed.bytes);
  }
  const auto directory = static_cast<uint32_t>(w.data().size());
  w.u8(static_cast<uint8_t>(screens.size()));
  for (size_t i = 0; i < screens.size(); ++i) {
    w.counted(screens[i].name, kScreenNameChars);
    w.u32(offsets[i]);
    w.u16(static_cast<uint16_t>(screens[i].packed.bytes.size()));
  }
  std::vector<uint8_t> out = w.take();
  for (size_t i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(directory >> (8 * i));
  return out;
}

}  // namespace lp
