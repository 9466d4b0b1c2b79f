// The include settings file in the kit: writer, dump and build.
#include "tools/lnkit/include_format.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/settings/include_file.h"
#include "platform/bytes/byte_reader.h"
#include "tools/lnkit/record_text.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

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
std::vector<RecordField> makeRecordFields() {
  std::vector<RecordField> fields;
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

// Made once: every dump and build walks them.
const std::vector<RecordField>& recordFields() {
  static const std::vector<RecordField> fields = makeRecordFields();
  return fields;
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
  dumpSignature(out, bytes.first(4), kIncludeSignature);
  for (const RecordField& f : recordFields()) dumpField(out, f, bytes.subspan(f.offset, f.size));
  const auto extra = bytes.subspan(kIncludeRecordBytes);
  if (!extra.empty()) out += "; bytes after the record, which the player ignores\n";
  dumpHexLines(out, "extra", extra);
  return out;
}

std::optional<std::vector<uint8_t>> buildIncludeText(std::string_view text, std::string& error) {
  // What a build starts from: the file of the default settings, made once.
  static const std::vector<uint8_t> defaultFile = [] {
    LessonSettings defaults;
    setDefaultSettings(defaults);
    return buildIncludeFile(defaults);
  }();
  std::vector<uint8_t> bytes = defaultFile;
  std::vector<uint8_t> extra;
  const std::vector<RecordField>& fields = recordFields();
  std::set<std::string, std::less<>> seen;
  const bool read = readFieldLines(
      text, error,
      [&](std::string_view line, std::span<const std::string_view> words) -> LineProblem {
        const auto [key, asBytes] = readFieldKey(words[0]);
        // Only "extra" and the "-bytes" lines hold hexadecimal bytes.
        const auto hex = asBytes || key == "extra" ? parseHexWords(words.subspan(1)) : std::nullopt;
        if (key == "extra") {
          if (!hex) return "\"extra-bytes\" takes hexadecimal bytes";
          extra.insert(extra.end(), hex->begin(), hex->end());
          return std::nullopt;
        }
        if (!seen.insert(key).second) return "\"" + key + "\" is given twice";
        if (key == "signature" && asBytes) {
          if (!hex || hex->size() != 4) return "\"signature-bytes\" needs 4 hexadecimal bytes";
          std::copy(hex->begin(), hex->end(), bytes.begin());
          return std::nullopt;
        }
        const RecordField* field = findField(fields, key);
        if (!field) return "unknown field \"" + std::string(words[0]) + "\"";
        return readField(std::span(bytes).subspan(field->offset, field->size), *field, asBytes,
                         asBytes ? hex : std::nullopt, words, line);
      });
  if (!read) return std::nullopt;
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  return bytes;
}

}  // namespace lp
