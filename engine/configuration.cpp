// Reading the configuration record of a .CNF file.
#include "engine/configuration.h"

#include <string_view>

#include "platform/bytes/byte_reader.h"

namespace lp {

ConfigParse parseConfiguration(std::span<const uint8_t> bytes) {
  ConfigParse result;
  if (bytes.size() < kConfigRecordBytes) {
    result.status = ConfigStatus::TooShort;
    return result;
  }
  ByteReader r(bytes);
  Configuration& c = result.config;
  c.normalFg = r.u8();
  c.normalBg = r.u8();
  c.highlightFg = r.u8();
  c.highlightBg = r.u8();
  c.chapterFileName = r.counted(kConfigNameChars);
  c.helpFileName = r.counted(kConfigNameChars);
  c.hypertextFileName = r.counted(kConfigNameChars);
  c.screenFileName = r.counted(kConfigNameChars);
  // A record of exactly 40 bytes is the older layout, without the format byte.
  if (bytes.size() == kConfigRecordBytes) {
    result.status = ConfigStatus::OlderLayout;
  } else {
    c.formatByte = r.u8();
  }
  return result;
}

namespace {

constexpr size_t kChapterNameOffset = 4;
constexpr size_t kNameFieldBytes = kConfigNameChars + 1;

// Bytes a DOS file name cannot hold (the separators and "." are left to the
// file lookup).
bool fileNameByte(uint8_t b) {
  if (b <= ' ' || b == 0x7F) return false;
  return std::string_view("\"*+,:;<=>?[]|").find(static_cast<char>(b)) == std::string_view::npos;
}

}  // namespace

bool looksLikeConfiguration(std::span<const uint8_t> bytes) {
  if (bytes.size() < kConfigRecordBytes) return true;  // a read error, not another kind
  if (bytes.size() > kMaxConfigBytes) return false;
  for (size_t field = 0; field < 4; ++field) {
    if (bytes[kChapterNameOffset + field * kNameFieldBytes] > kConfigNameChars) return false;
  }
  const size_t chapterChars = bytes[kChapterNameOffset];
  for (size_t i = 1; i <= chapterChars; ++i) {
    if (!fileNameByte(bytes[kChapterNameOffset + i])) return false;
  }
  return true;
}

}  // namespace lp
