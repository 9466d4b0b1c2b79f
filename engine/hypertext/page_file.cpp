// Page files (.hlp, .hyp): the header and index, and the four-bit packing of
// the pages, read and written.
#include <algorithm>
#include <map>

#include "engine/hypertext/hypertext.h"
#include "platform/bytes/byte_reader.h"

namespace lp {

namespace {

// Reads, writes, packs and unpacks page files: a 27-byte header, the packed pages and an index of
// 39-byte entries that the header points to. readPageFile checks the header and every index entry
// but leaves the pages packed; packedPage and unpackPage then fetch one page when it is wanted.
// Writing goes the other way: chooseCodeTable, packPage for each page, then the index. The same
// code table must serve for packing and in the header, or the pages unpack to other characters.
constexpr std::array<uint8_t, 4> kPageSignature = {0x03, 'H', 0x04, 'P'};

bool startsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, 4>& signature) {
  return bytes.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), bytes.begin());
}

std::string capitals(std::string_view text) {
  std::string out(text);
  // Only a to z change; all other characters, accented letters included, must match exactly.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The packed page lies inside the file and its numbers are within the limits
// the kit writes.
bool entryFits(const PageIndexEntry& e, size_t fileSize) {
  // The offset is tested before the subtraction, which would otherwise wrap round. In a file of
  // 1000 bytes, offset 990 leaves 10, so a page of 20 is refused.
  return e.pageSize <= kMaxPackedPageBytes && e.lineCount <= kMaxPageLines &&
         e.width <= kMaxPageWidth && e.pageOffset <= fileSize &&
         e.pageSize <= fileSize - e.pageOffset;
}

}  // namespace

PageFileStatus readPageFile(std::span<const uint8_t> file, PageFileKind kind, PageFile& out) {
  // Cleared first, so a failed read leaves no pages of an earlier file.
  out = PageFile{};
  // Only the old signatures differ by kind. The current one is shared, so a current file of either
  // kind is accepted as the other.
  const std::array<uint8_t, 4> oldSignature = kind == PageFileKind::Help
                                                  ? std::array<uint8_t, 4>{0x03, 'H', 'L', 'P'}
                                                  : std::array<uint8_t, 4>{0x03, 'H', 'Y', 'P'};
  if (startsWith(file, oldSignature)) return PageFileStatus::OldFormat;
  if (!startsWith(file, kPageSignature)) return PageFileStatus::NotPageFile;
  if (file.size() < kPageHeaderBytes) return PageFileStatus::Damaged;
  ByteReader r(file);
  r.skip(kPageSignature.size());
  const uint16_t count = r.u16();
  for (uint8_t& c : out.codeTable) c = r.u8();
  const uint32_t indexOffset = r.u32();
  out.textColour = r.u8();
  out.backColour = r.u8();
  // Dividing the remaining bytes avoids a product that could overflow: an index at 900 in a file
  // of 1000 bytes has room for 100 / 39 = 2 entries, so a count of 3 is damaged.
  if (count > kMaxPages || indexOffset > file.size() ||
      (file.size() - indexOffset) / kPageIndexEntryBytes < count)
    return PageFileStatus::Damaged;
  r.seek(indexOffset);
  out.index.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    PageIndexEntry e;
    e.title = r.counted(kPageTitleChars);
    e.pageOffset = r.u32();
    e.pageSize = r.u16();
    e.lineCount = r.u8();
    e.width = r.u8();
    // One bad entry refuses the whole file, and the entries read so far are dropped with it.
    if (!entryFits(e, file.size())) {
      out.index.clear();
      return PageFileStatus::Damaged;
    }
    out.index.push_back(std::move(e));
  }
  return r.ok() ? PageFileStatus::Ok : PageFileStatus::Damaged;
}

std::span<const uint8_t> packedPage(std::span<const uint8_t> file, const PageIndexEntry& entry) {
  // An empty page may lie right at the end of the file and gives an empty span. The result points
  // into the file's bytes, which must outlive it.
  if (entry.pageOffset >= file.size()) return {};
  const size_t size = std::min<size_t>(entry.pageSize, file.size() - entry.pageOffset);
  return file.subspan(entry.pageOffset, size);
}

std::vector<std::string> unpackPage(std::span<const uint8_t> packed, const PageCodeTable& table) {
  std::vector<std::string> lines;
  std::string line;
  // After the escape code, the two halves of the byte still to come.
  int escapeHalves = 0;
  uint8_t escaped = 0;
  // Both table characters and escaped bytes come through here, so a line end works either way.
  // Lines past the maximum are dropped, as are characters past the line length until the next line
  // end.
  auto addChar = [&](uint8_t c) {
    if (c == kPageLineEnd) {
      if (lines.size() < kMaxPageLines) lines.push_back(line);
      line.clear();
    } else if (line.size() < kPageLineChars) {
      line.push_back(static_cast<char>(c));
    }
  };
  auto takeCode = [&](uint8_t code) {
    // Pending halves are handled before the escape test, because a half can itself be 15: byte
    // 0xF1 is packed as 15, 15, 1. Code 15 never reaches the table, which has places 0 to 14 only.
    if (escapeHalves > 0) {
      escaped = static_cast<uint8_t>((escaped << 4) | code);
      if (--escapeHalves == 0) addChar(escaped);
    } else if (code == kPageEscapeCode) {
      escapeHalves = 2;
      escaped = 0;
    } else {
      addChar(table[code]);
    }
  };
  // The high half comes first, as packPage writes it. An escape may run over into the next byte,
  // so its state lives outside the loop.
  for (const uint8_t b : packed) {
    takeCode(static_cast<uint8_t>(b >> 4));
    takeCode(static_cast<uint8_t>(b & 0x0F));
  }
  // Characters after the last line end belong to no line.
  return lines;
}

int findPageTitle(const PageFile& file, std::string_view word) {
  const std::string wanted = capitals(word);
  int found = -1;
  for (size_t i = 0; i < file.index.size(); ++i)
    if (capitals(file.index[i].title) == wanted) found = static_cast<int>(i);
  return found;
}

std::vector<uint8_t> packPage(std::span<const std::string> lines, const PageCodeTable& table) {
  std::vector<uint8_t> codes;
  // A character in the table costs one code, any other three: 0x51 becomes 15, 5, 1.
  auto addChar = [&](uint8_t c) {
    const auto* hit = std::find(table.begin(), table.end(), c);
    if (hit != table.end()) {
      codes.push_back(static_cast<uint8_t>(hit - table.begin()));
    } else {
      codes.insert(codes.end(),
                   {kPageEscapeCode, static_cast<uint8_t>(c >> 4), static_cast<uint8_t>(c & 0x0F)});
    }
  };
  for (const auto& line : lines) {
    for (const char c : line) addChar(static_cast<uint8_t>(c));
    addChar(kPageLineEnd);
  }
  // An odd last half is filled with the escape code, which then stands for nothing.
  if (codes.size() % 2 != 0) codes.push_back(kPageEscapeCode);
  std::vector<uint8_t> out;
  // Codes 3 and 15 make the byte 0x3F.
  for (size_t i = 0; i < codes.size(); i += 2)
    out.push_back(static_cast<uint8_t>((codes[i] << 4) | codes[i + 1]));
  return out;
}

PageCodeTable chooseCodeTable(std::span<const PageSource> pages) {
  std::map<uint8_t, size_t> counts;
  for (const auto& page : pages) {
    for (const auto& line : page.lines)
      for (const char c : line) ++counts[static_cast<uint8_t>(c)];
    // The line ends are not in the source lines, but packPage adds one to each, so they compete
    // for a place too.
    counts[kPageLineEnd] += page.lines.size();
  }
  std::vector<std::pair<uint8_t, size_t>> byCount(counts.begin(), counts.end());
  // Equal counts keep the map's order by character value, so the same pages always give the same
  // table.
  std::stable_sort(byCount.begin(), byCount.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  // Unused places repeat a blank: the first match is what packing uses.
  PageCodeTable table;
  table.fill(' ');
  for (size_t i = 0; i < table.size() && i < byCount.size(); ++i) table[i] = byCount[i].first;
  return table;
}

std::vector<uint8_t> writePageFile(std::span<const PageSource> pages, const PageCodeTable& table,
                                   uint8_t textColour, uint8_t backColour) {
  ByteWriter w;
  w.bytes(kPageSignature);
  w.u16(static_cast<uint16_t>(pages.size()));
  w.bytes(table);
  w.u32(0);  // the index offset, filled in below
  w.u8(textColour);
  w.u8(backColour);
  // Offset and size are noted as each page is written, because the index follows the last page.
  // Two pages of 100 and 60 bytes lie at 27 and 127, and the index at 187.
  std::vector<std::pair<uint32_t, uint16_t>> placed;
  for (const auto& page : pages) {
    const auto packed = packPage(page.lines, table);
    placed.emplace_back(static_cast<uint32_t>(w.data().size()),
                        static_cast<uint16_t>(packed.size()));
    w.bytes(packed);
  }
  const auto indexOffset = static_cast<uint32_t>(w.data().size());
  for (size_t i = 0; i < pages.size(); ++i) {
    w.counted(pages[i].title, kPageTitleChars);
    w.u32(placed[i].first);
    w.u16(placed[i].second);
    w.u8(pages[i].lineCount);
    w.u8(pages[i].width);
  }
  std::vector<uint8_t> out = w.take();
  // The offset field starts after 4 signature, 2 count and 15 table bytes, at 21, and is stored
  // lowest byte first: 300 gives 0x2C, 0x01, 0, 0.
  for (size_t i = 0; i < 4; ++i) out[21 + i] = static_cast<uint8_t>(indexOffset >> (8 * i));
  return out;
}

}  // namespace lp
