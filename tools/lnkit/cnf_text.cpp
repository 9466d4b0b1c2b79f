// The text form of a lesson configuration (.CNF), one field a line.
#include "tools/lnkit/cnf_text.h"

#include <array>
#include <set>

#include "engine/configuration.h"
#include "tools/lnkit/cnf_writer.h"
#include "tools/lnkit/record_text.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

constexpr size_t kNameFieldBytes = kConfigNameChars + 1;
constexpr size_t kFirstNameOffset = 4;
constexpr std::array<std::string_view, 4> kNameKeys = {"chapter", "help", "hypertext", "screen"};

size_t nameOffset(size_t field) {
  return kFirstNameOffset + field * kNameFieldBytes;
}

// A name byte that survives a text line unchanged; code page 437 letters
// (128 and up) are kept as they are.
bool isPlainNameByte(uint8_t byte) {
  return byte > ' ' && byte != 0x7F;
}

// Whether the field is a plain name that "chapter NAME" rebuilds byte for byte.
bool isPlainNameField(std::span<const uint8_t> field) {
  const size_t used = field[0];
  if (used > kConfigNameChars) return false;
  for (size_t i = 1; i <= kConfigNameChars; ++i) {
    if (i <= used && !isPlainNameByte(field[i])) return false;
    if (i > used && field[i] != 0) return false;
  }
  return true;
}

std::string_view trimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The rest of LINE after its first word and the blanks that follow it.
std::string_view restAfterKeyword(std::string_view line) {
  size_t pos = 0;
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  return trimRight(line.substr(pos));
}

}  // namespace

std::string_view commandSetName(uint8_t formatByte) {
  switch (formatByte) {
    case 2:
    case 3:
      return "the reduced command set";
    case 14:
      return "the extended command set";
    case 5:
    case 24:
      return "the full command set (extended and advanced commands)";
    case 0:
    case 4:
      return "the basic command set";
    default:
      return "the basic command set (an unknown format byte)";
  }
}

bool holdsConfiguration(std::span<const uint8_t> bytes) {
  // Only a file of the configuration's own size whose four name fields are
  // all plain names is taken for one without its extension.
  if (bytes.size() != kConfigRecordBytes && bytes.size() != kConfigRecordBytes + 1) return false;
  for (size_t field = 0; field < kNameKeys.size(); ++field)
    if (!isPlainNameField(bytes.subspan(nameOffset(field), kNameFieldBytes))) return false;
  return true;
}

std::optional<std::string> dumpConfiguration(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < kConfigRecordBytes) {
    error = "too short for a configuration file: " + std::to_string(bytes.size()) +
            " bytes (it holds at least " + std::to_string(kConfigRecordBytes) + ")";
    return std::nullopt;
  }
  std::string out = headerLine(kCnfKind) + "\n";
  out += "normal-colours " + std::to_string(bytes[0]) + " " + std::to_string(bytes[1]) + "\n";
  out += "highlight-colours " + std::to_string(bytes[2]) + " " + std::to_string(bytes[3]) + "\n";
  for (size_t field = 0; field < kNameKeys.size(); ++field) {
    const auto raw = bytes.subspan(nameOffset(field), kNameFieldBytes);
    out += kNameKeys[field];
    if (isPlainNameField(raw)) {
      if (raw[0] > 0) {
        out += ' ';
        out.append(reinterpret_cast<const char*>(raw.data()) + 1, raw[0]);
      }
    } else {
      out += "-bytes ";
      appendHex(out, raw);
    }
    out += '\n';
  }
  if (bytes.size() == kConfigRecordBytes) {
    out += "; no format byte: the older 40-byte layout, which the player refuses\n";
    return out;
  }
  const uint8_t format = bytes[kConfigRecordBytes];
  out += "format " + std::to_string(format) + "\n";
  out += "; format " + std::to_string(format) + " selects " + std::string(commandSetName(format)) +
         "\n";
  const auto extra = bytes.subspan(kConfigRecordBytes + 1);
  if (!extra.empty()) out += "; bytes after the format byte, which the player ignores\n";
  dumpHexLines(out, "extra", extra);
  return out;
}

std::optional<std::vector<uint8_t>> buildConfigurationText(std::string_view text,
                                                           std::string& error) {
  Configuration config;
  std::array<std::optional<std::array<uint8_t, kNameFieldBytes>>, kNameKeys.size()> rawFields;
  std::vector<uint8_t> extra;
  std::set<std::string, std::less<>> seen;
  const bool read = readFieldLines(
      text, error,
      [&](std::string_view line, std::span<const std::string_view> words) -> LineProblem {
        const std::string_view key = words[0];
        if (key != "extra-bytes") {
          // A name and its "-bytes" form set the same field.
          std::string field(key);
          if (field.ends_with("-bytes")) field.resize(field.size() - 6);
          if (!seen.insert(field).second) return "\"" + field + "\" is given twice";
        }
        if (key == "normal-colours" || key == "highlight-colours") {
          const auto fg = words.size() == 3 ? parseByte(words[1]) : std::nullopt;
          const auto bg = words.size() == 3 ? parseByte(words[2]) : std::nullopt;
          if (!fg || !bg)
            return "\"" + std::string(key) +
                   "\" needs a foreground and a background colour, each 0 to 255";
          (key == "normal-colours" ? config.normalFg : config.highlightFg) = *fg;
          (key == "normal-colours" ? config.normalBg : config.highlightBg) = *bg;
          return std::nullopt;
        }
        if (key == "format") {
          const auto value = words.size() == 2 ? parseByte(words[1]) : std::nullopt;
          if (!value) return "\"format\" needs one number, 0 to 255";
          config.formatByte = *value;
          return std::nullopt;
        }
        if (key == "extra-bytes") {
          for (size_t i = 1; i < words.size(); ++i) {
            const auto value = parseHexByte(words[i]);
            if (!value) return "\"" + std::string(words[i]) + "\" is not a hexadecimal byte";
            extra.push_back(*value);
          }
          return std::nullopt;
        }
        bool known = false;
        for (size_t field = 0; field < kNameKeys.size(); ++field) {
          if (key == kNameKeys[field]) {
            const std::string_view name = restAfterKeyword(line);
            if (name.size() > kConfigNameChars)
              return "the " + std::string(key) + " name \"" + std::string(name) +
                     "\" is longer than 8 characters";
            (field == 0   ? config.chapterFileName
             : field == 1 ? config.helpFileName
             : field == 2 ? config.hypertextFileName
                          : config.screenFileName) = std::string(name);
            known = true;
          } else if (key == std::string(kNameKeys[field]) + "-bytes") {
            if (words.size() != kNameFieldBytes + 1)
              return "\"" + std::string(key) + "\" needs 9 hexadecimal bytes";
            std::array<uint8_t, kNameFieldBytes> raw{};
            for (size_t i = 0; i < kNameFieldBytes; ++i) {
              const auto value = parseHexByte(words[i + 1]);
              if (!value) return "\"" + std::string(words[i + 1]) + "\" is not a hexadecimal byte";
              raw[i] = *value;
            }
            rawFields[field] = raw;
            known = true;
          }
        }
        if (!known) return "unknown field \"" + std::string(key) + "\"";
        return std::nullopt;
      });
  if (!read) return std::nullopt;
  if (!extra.empty() && !config.formatByte) {
    error = "\"extra-bytes\" need a \"format\" byte before them in the file";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes = buildConfiguration(config);
  for (size_t field = 0; field < kNameKeys.size(); ++field)
    if (rawFields[field])
      std::copy(rawFields[field]->begin(), rawFields[field]->end(),
                bytes.begin() + static_cast<std::ptrdiff_t>(nameOffset(field)));
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  return bytes;
}

}  // namespace lp
