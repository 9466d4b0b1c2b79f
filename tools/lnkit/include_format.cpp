// The include settings file in the kit: writer, dump and build.
#include "tools/lnkit/include_format.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/settings/include_file.h"
#include "platform/bytes/byte_reader.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

enum class FieldKind { Number, Text, Raw };

struct Field {
  std::string key;
  FieldKind kind;
  size_t offset;
  size_t size;  // bytes in the file; a text holds size - 1 characters
};

constexpr std::array<std::string_view, 14> kTextKeys = {"label-next",
                                                        "label-help",
                                                        "label-quit",
                                                        "label-back",
                                                        "label-utilities",
                                                        "text-remember",
                                                        "text-question",
                                                        "text-answer",
                                                        "text-right",
                                                        "text-wrong",
                                                        "text-test-results",
                                                        "text-select-help",
                                                        "text-already-answered",
                                                        "text-hint"};
constexpr std::array<std::string_view, 5> kToolLabelKeys = {"tool-quit", "tool-help", "tool-utils",
                                                            "tool-next", "tool-back"};
constexpr std::array<std::string_view, 11> kToolColourKeys = {
    "tool-panel-bg",  "tool-panel-fg", "tool-face-bg", "tool-light-fg",
    "tool-shadow-fg", "tool-label-fg", "tool-hot-fg",  "tool-mark-char",
    "tool-mark-fg",   "tool-mark-bg",  "tool-click"};
constexpr std::array<std::string_view, 12> kNavKeys = {
    "nav-fg",    "nav-bg",    "nav-hot-fg",    "nav-sel-fg",    "nav-sel-bg", "nav-sel-hot-fg",
    "button-fg", "button-bg", "button-sel-fg", "button-sel-bg", "nav-row-bg", "voice-on-include"};

// Every field of the record after the signature, in file order.
std::vector<Field> recordFields() {
  std::vector<Field> fields;
  size_t offset = 4;
  for (std::string_view key : kNavKeys)
    fields.push_back({std::string(key), FieldKind::Number, offset++, 1});
  fields.push_back({"unused", FieldKind::Raw, offset, 3});
  offset += 3;
  fields.push_back({"voice-calibration-form", FieldKind::Number, offset++, 1});
  for (std::string_view key : kTextKeys) {
    fields.push_back({std::string(key), FieldKind::Text, offset, kSettingLabelChars + 1});
    offset += kSettingLabelChars + 1;
  }
  for (size_t i = 1; i <= kUtilityEntries; ++i) {
    fields.push_back(
        {"utility-" + std::to_string(i) + "-name", FieldKind::Text, offset, kUtilityNameChars + 1});
    offset += kUtilityNameChars + 1;
  }
  for (size_t i = 1; i <= kUtilityEntries; ++i) {
    fields.push_back({"utility-" + std::to_string(i) + "-command", FieldKind::Text, offset,
                      kUtilityCommandChars + 1});
    offset += kUtilityCommandChars + 1;
  }
  for (std::string_view key : kToolLabelKeys) {
    fields.push_back({std::string(key), FieldKind::Text, offset, kToolLabelChars + 1});
    offset += kToolLabelChars + 1;
  }
  for (std::string_view key : kToolColourKeys) {
    fields.push_back({std::string(key), FieldKind::Number, offset++, 1});
  }
  return fields;
}

bool isPlainTextByte(uint8_t byte) {
  return byte >= ' ' && byte != 0x7F;
}

// Whether a quoted line rebuilds the text field byte for byte.
bool isPlainText(std::span<const uint8_t> field) {
  const size_t used = field[0];
  if (used > field.size() - 1) return false;
  for (size_t i = 1; i < field.size(); ++i) {
    if (i <= used && !isPlainTextByte(field[i])) return false;
    if (i > used && field[i] != 0) return false;
  }
  return true;
}

void writeCounted(std::vector<uint8_t>& bytes, const Field& f, std::string_view text) {
  const size_t used = std::min(text.size(), f.size - 1);
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(f.offset), f.size, uint8_t{0});
  bytes[f.offset] = static_cast<uint8_t>(used);
  std::copy_n(text.begin(), used, bytes.begin() + static_cast<std::ptrdiff_t>(f.offset + 1));
}

}  // namespace

std::vector<uint8_t> buildIncludeFile(const LessonSettings& s) {
  ByteWriter w;
  w.bytes(kIncludeSignature);
  for (uint8_t v : {s.navFg, s.navBg, s.navHotFg, s.navSelFg, s.navSelBg, s.navSelHotFg, s.buttonFg,
                    s.buttonBg, s.buttonSelFg, s.buttonSelBg, s.navRowBg})
    w.u8(v);
  w.u8(s.voiceOnInclude ? 1 : 0);
  for (int i = 0; i < 3; ++i) w.u8(0);
  w.u8(s.voiceCalibrationForm);
  for (const std::string* text :
       {&s.labelNext, &s.labelHelp, &s.labelQuit, &s.labelBack, &s.labelUtilities, &s.textRemember,
        &s.textQuestion, &s.textAnswer, &s.textRight, &s.textWrong, &s.textTestResults,
        &s.textSelectHelp, &s.textAlreadyAnswered, &s.textHint})
    w.counted(*text, kSettingLabelChars);
  for (const auto& name : s.utilityNames) w.counted(name, kUtilityNameChars);
  for (const auto& command : s.utilityCommands) w.counted(command, kUtilityCommandChars);
  for (const std::string* label :
       {&s.toolQuit, &s.toolHelp, &s.toolUtils, &s.toolNext, &s.toolBack})
    w.counted(*label, kToolLabelChars);
  for (uint8_t v : {s.toolPanelBg, s.toolPanelFg, s.toolFaceBg, s.toolLightFg, s.toolShadowFg,
                    s.toolLabelFg, s.toolHotFg, s.toolMarkChar, s.toolMarkFg, s.toolMarkBg})
    w.u8(v);
  w.u8(s.toolClick ? 1 : 0);
  return w.take();
}

bool holdsIncludeFile(std::span<const uint8_t> bytes) {
  return bytes.size() >= kIncludeRecordBytes &&
         (std::equal(kIncludeSignature, kIncludeSignature + 4, bytes.begin()) ||
          std::equal(kOldIncludeSignature, kOldIncludeSignature + 4, bytes.begin()));
}

std::optional<std::string> dumpIncludeFile(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < kIncludeRecordBytes) {
    error = "too short for an include file: " + std::to_string(bytes.size()) + " bytes (it holds " +
            std::to_string(kIncludeRecordBytes) + ")";
    return std::nullopt;
  }
  std::string out = headerLine(kIncludeKind) + "\n";
  if (!std::equal(kIncludeSignature, kIncludeSignature + 4, bytes.begin())) {
    out += "; not the signature the player reads\nsignature-bytes ";
    appendHex(out, bytes.first(4));
    out += '\n';
  }
  for (const Field& f : recordFields()) {
    const auto raw = bytes.subspan(f.offset, f.size);
    switch (f.kind) {
      case FieldKind::Number:
        out += f.key + " " + std::to_string(raw[0]) + "\n";
        break;
      case FieldKind::Raw:
        if (std::any_of(raw.begin(), raw.end(), [](uint8_t b) { return b != 0; })) {
          out += f.key + "-bytes ";
          appendHex(out, raw);
          out += '\n';
        }
        break;
      case FieldKind::Text:
        if (isPlainText(raw)) {
          out += f.key + " \"";
          out.append(reinterpret_cast<const char*>(raw.data()) + 1, raw[0]);
          out += "\"\n";
        } else {
          out += f.key + "-bytes ";
          appendHex(out, raw);
          out += '\n';
        }
        break;
    }
  }
  const auto extra = bytes.subspan(kIncludeRecordBytes);
  if (!extra.empty()) out += "; bytes after the record, which the player ignores\n";
  constexpr size_t kHexPerLine = 16;
  for (size_t i = 0; i < extra.size(); i += kHexPerLine) {
    out += "extra-bytes ";
    appendHex(out, extra.subspan(i, std::min(kHexPerLine, extra.size() - i)));
    out += '\n';
  }
  return out;
}

std::optional<std::vector<uint8_t>> buildIncludeText(std::string_view text, std::string& error) {
  LessonSettings defaults;
  setDefaultSettings(defaults);
  std::vector<uint8_t> bytes = buildIncludeFile(defaults);
  std::vector<uint8_t> extra;
  const std::vector<Field> fields = recordFields();
  std::set<std::string, std::less<>> seen;
  size_t lineNumber = 0;
  for (std::string_view line : splitLines(text)) {
    ++lineNumber;
    const auto words = splitWords(line);
    if (words.empty() || words[0].starts_with(';')) continue;
    const auto fail = [&](std::string_view what) {
      error = lineError(lineNumber, what);
      return std::nullopt;
    };
    std::string key(words[0]);
    const bool asBytes = key.ends_with("-bytes");
    if (asBytes) key.resize(key.size() - 6);
    const auto hexBytes = [&](size_t count) -> std::optional<std::vector<uint8_t>> {
      std::vector<uint8_t> out;
      for (size_t i = 1; i < words.size(); ++i) {
        const auto value = parseHexByte(words[i]);
        if (!value) return std::nullopt;
        out.push_back(*value);
      }
      if (count != 0 && out.size() != count) return std::nullopt;
      return out;
    };
    if (key == "extra") {
      const auto more = hexBytes(0);
      if (!more) return fail("\"extra-bytes\" takes hexadecimal bytes");
      extra.insert(extra.end(), more->begin(), more->end());
      continue;
    }
    if (!seen.insert(key).second) return fail("\"" + key + "\" is given twice");
    if (key == "signature" && asBytes) {
      const auto sig = hexBytes(4);
      if (!sig) return fail("\"signature-bytes\" needs 4 hexadecimal bytes");
      std::copy(sig->begin(), sig->end(), bytes.begin());
      continue;
    }
    const auto field =
        std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.key == key; });
    if (field == fields.end()) return fail("unknown field \"" + std::string(words[0]) + "\"");
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(field->offset);
    if (asBytes || field->kind == FieldKind::Raw) {
      const auto raw = asBytes ? hexBytes(field->size) : std::nullopt;
      if (!raw)
        return fail("\"" + key + "-bytes\" needs " + std::to_string(field->size) +
                    " hexadecimal bytes");
      std::copy(raw->begin(), raw->end(), at);
      continue;
    }
    if (field->kind == FieldKind::Number) {
      const auto value = words.size() == 2 ? parseByte(words[1]) : std::nullopt;
      if (!value) return fail("\"" + key + "\" needs one number, 0 to 255");
      *at = *value;
      continue;
    }
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    if (open == std::string_view::npos || close == open)
      return fail("\"" + key + "\" needs its text between double quotes");
    const std::string_view value = line.substr(open + 1, close - open - 1);
    if (value.size() > field->size - 1)
      return fail("the " + key + " text is longer than " + std::to_string(field->size - 1) +
                  " characters");
    writeCounted(bytes, *field, value);
  }
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  return bytes;
}

}  // namespace lp
