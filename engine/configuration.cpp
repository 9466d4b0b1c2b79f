// Reading the configuration record of a .CNF file.
#include "engine/configuration.h"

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

}  // namespace lp
