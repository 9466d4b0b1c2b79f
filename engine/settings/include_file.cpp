// Reading the include settings record.
#include "engine/settings/include_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/bytes/byte_reader.h"

namespace lp {

namespace {

// The size test comes first so that std::equal never reads past a short file. Such a file matches
// neither signature and ends as NotIncludeFile.
bool startsWith(std::span<const uint8_t> bytes, const uint8_t (&signature)[4]) {
  return bytes.size() >= 4 && std::equal(signature, signature + 4, bytes.begin());
}

}  // namespace

IncludeParse parseIncludeFile(std::span<const uint8_t> bytes) {
  IncludeParse result;
  // Both signatures are tested before the length, so an old file of 100 bytes is reported as
  // OldFormat, not TooShort.
  if (startsWith(bytes, kOldIncludeSignature)) {
    result.status = IncludeStatus::OldFormat;
    return result;
  }
  if (!startsWith(bytes, kIncludeSignature)) {
    result.status = IncludeStatus::NotIncludeFile;
    return result;
  }
  if (bytes.size() < kIncludeRecordBytes) {
    result.status = IncludeStatus::TooShort;
    return result;
  }

  // Bytes after the record are ignored. The reads below follow the record's layout, so their order
  // must not change.
  ByteReader r(bytes.first(kIncludeRecordBytes));
  LessonSettings& s = result.settings;
  r.skip(4);
  s.navFg = r.u8();
  s.navBg = r.u8();
  s.navHotFg = r.u8();
  s.navSelFg = r.u8();
  s.navSelBg = r.u8();
  s.navSelHotFg = r.u8();
  s.buttonFg = r.u8();
  s.buttonBg = r.u8();
  s.buttonSelFg = r.u8();
  s.buttonSelBg = r.u8();
  s.navRowBg = r.u8();
  s.voiceOnInclude = r.u8() != 0;
  r.skip(3);
  s.voiceCalibrationForm = r.u8();

  for (std::string* text :
       {&s.labelNext, &s.labelHelp, &s.labelQuit, &s.labelBack, &s.labelUtilities, &s.textRemember,
        &s.textQuestion, &s.textAnswer, &s.textRight, &s.textWrong, &s.textTestResults,
        &s.textSelectHelp, &s.textAlreadyAnswered, &s.textHint}) {
    *text = r.counted(kSettingLabelChars);
  }

  // All the names precede all the commands in the record, so both lists are read in full before
  // they can be paired.
  std::array<std::string, kUtilityEntries> names;
  std::array<std::string, kUtilityEntries> commands;
  for (auto& name : names) name = r.counted(kUtilityNameChars);
  for (auto& command : commands) command = r.counted(kUtilityCommandChars);
  // Entries without a name are left out; the rest close up in file order.
  size_t count = 0;
  // Names "A", "", "B" fill slots 0 and 1, and the third command moves to slot 1 with its name. As
  // count never passes i, the writes stay in range.
  for (size_t i = 0; i < kUtilityEntries; ++i) {
    if (names[i].empty()) continue;
    s.utilityNames[count] = names[i];
    s.utilityCommands[count] = commands[i];
    ++count;
  }
  s.utilityCount = static_cast<int>(count);

  for (std::string* label : {&s.toolQuit, &s.toolHelp, &s.toolUtils, &s.toolNext, &s.toolBack}) {
    *label = r.counted(kToolLabelChars);
  }
  s.toolPanelBg = r.u8();
  s.toolPanelFg = r.u8();
  s.toolFaceBg = r.u8();
  s.toolLightFg = r.u8();
  s.toolShadowFg = r.u8();
  s.toolLabelFg = r.u8();
  s.toolHotFg = r.u8();
  s.toolMarkChar = r.u8();
  s.toolMarkFg = r.u8();
  s.toolMarkBg = r.u8();
  s.toolClick = r.u8() != 0;
  return result;
}

}  // namespace lp
