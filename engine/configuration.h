// The lesson's configuration file (.CNF): colours, the four file names and the
// format byte that selects the command set.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace lp {

inline constexpr size_t kConfigRecordBytes = 40;  // bytes 0..39; byte 40 is the format byte
inline constexpr size_t kConfigNameChars = 8;

struct Configuration {
  uint8_t normalFg = 14, normalBg = 0, highlightFg = 15, highlightBg = 0;
  std::string chapterFileName;
  std::string helpFileName;
  std::string hypertextFileName;
  std::string screenFileName;
  std::optional<uint8_t> formatByte;  // absent in a file of exactly 40 bytes (the older layout)
};

enum class ConfigStatus {
  Ok,
  OlderLayout,  // exactly 40 bytes: refused with the "Wrong format" message
  TooShort,     // under 40 bytes: a run-time read error
};

struct ConfigParse {
  ConfigStatus status = ConfigStatus::Ok;
  Configuration config;
};

// Reads the configuration record from the file's bytes (never a path).
ConfigParse parseConfiguration(std::span<const uint8_t> bytes);

// No configuration is this large; anything larger is another kind of file.
inline constexpr size_t kMaxConfigBytes = 64 * 1024;

// False for bytes that cannot be a configuration of 40 bytes or more: a
// size no configuration has, a name longer than its field, or a first
// chapter name holding bytes no file name can hold (another kind of file
// given as the configuration).
bool looksLikeConfiguration(std::span<const uint8_t> bytes);

}  // namespace lp
