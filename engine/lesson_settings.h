// LessonSettings: the texts and colours the lesson player shows on its own,
// with the defaults a lesson starts with; an include file replaces them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lp {

inline constexpr size_t kSettingLabelChars = 76;
inline constexpr size_t kUtilityEntries = 10;
inline constexpr size_t kUtilityNameChars = 30;
inline constexpr size_t kUtilityCommandChars = 40;
inline constexpr size_t kToolLabelChars = 4;

struct LessonSettings {
  std::string labelNext, labelHelp, labelQuit, labelBack, labelUtilities;
  std::string textRemember, textQuestion, textAnswer, textRight, textWrong;
  std::string textTestResults, textSelectHelp, textAlreadyAnswered, textHint;

  uint8_t navFg = 0, navBg = 0, navHotFg = 0;
  uint8_t navSelFg = 0, navSelBg = 0, navSelHotFg = 0;
  uint8_t navRowBg = 0;
  uint8_t buttonFg = 0, buttonBg = 0;
  uint8_t buttonSelFg = 0, buttonSelBg = 0;
  bool voiceOnInclude = false;
  uint8_t voiceCalibrationForm = 0;

  std::array<std::string, kUtilityEntries> utilityNames;
  std::array<std::string, kUtilityEntries> utilityCommands;
  int utilityCount = 0;

  std::string toolQuit, toolHelp, toolUtils, toolNext, toolBack;
  uint8_t toolPanelBg = 0, toolPanelFg = 0, toolFaceBg = 0;
  uint8_t toolLightFg = 0, toolShadowFg = 0;
  uint8_t toolLabelFg = 0, toolHotFg = 0;
  uint8_t toolMarkChar = 0, toolMarkFg = 0, toolMarkBg = 0;
  bool toolClick = false;
};

// The defaults, set once after the configuration has been read.
void setDefaultSettings(LessonSettings& settings);

}  // namespace lp
