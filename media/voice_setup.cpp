// The one-time voice set-up: sound-card detection, the voice driver's two
// calibration runs and the check for a DOS box that cannot play voices.
#include "media/voice_setup.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/error_screen.h"
#include "common/message_box.h"
#include "media/voice_state.h"
#include "platform/audio/audio.h"
#include "platform/files/dos_files.h"
#include "platform/platform.h"
#include "platform/programs/voice_driver.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/saved_area.h"

namespace lp {

namespace {

constexpr uint8_t kBarAttr = 0x70;      // black on light grey
constexpr uint8_t kCautionAttr = 0x4F;  // white on red
constexpr uint8_t kCautionText = 0x4E;  // yellow on red

bool anyFile(Platform& p, std::string_view mask1, std::string_view mask2) {
  return !findFiles(p.files, mask1).empty() || !findFiles(p.files, mask2).empty();
}

// Row 25 is saved and covered while a calibration runs; it is only given
// back when it could be saved, so that another caller's area stays put.
bool showCalibrationBar(Platform& p) {
  Display& d = p.display;
  const bool saved = saveArea(d, 1, kScreenRows, kScreenCols, kScreenRows);
  clearArea(d, 1, kScreenRows, kScreenCols, kScreenRows, kBarAttr);
  writeCentred(d, "Calibrating  Voice Driver....", kScreenRows, 1, kScreenCols, kBarAttr);
  return saved;
}

void removeCalibrationBar(Platform& p, bool saved) {
  if (saved) restoreArea(p.display);
}

struct CautionLine {
  int col;
  int row;
  std::string_view text;
};

constexpr std::array<CautionLine, 8> kFarPointCaution{{
    {35, 8, "CAUTION!!!"},
    {13, 10, "The FarPoint Voice files will function in WINDOWS"},
    {13, 11, "Enhanced Mode if the command TrapTimerPorts=False is "},
    {13, 12, "added to the [386enh] section of the SYSTEM.INI file."},
    {13, 14, "Otherwise, to use the Voice features please exit from "},
    {13, 15, "WINDOWS and reload in Standard Mode using the command "},
    {13, 16, "WIN /S  Alternatively the program can be run from DOS."},
    {13, 18, "              Press any key to continue."},
}};

void showFarPointCaution(Platform& p) {
  Display& d = p.display;
  const bool saved = saveArea(d, 10, 7, 70, 19);
  drawBox(d, 10, 7, 70, 19, kCautionAttr, 2);
  for (const CautionLine& line : kFarPointCaution) {
    fastWrite(d, line.text, line.col, line.row, kCautionText);
  }
  waitForKey(p);
  if (saved) restoreArea(d);
}

// The driver's calibration command lines: the first run is for ".ula", the
// second for ".unc"; calibration mode 0 asks for the other form.
std::string_view calibrationArguments(const VoiceState& voice, bool ulaRun) {
  if (voice.calibrationMode == 0) {
    return ulaRun ? "/SA1 16572 fscal1.165" : "/SA0 16572 fscal0.165";
  }
  return ulaRun ? "/S01 16572 fscal1.165" : "/S00 16572 fscal0.165";
}

// Exit codes of a calibration run.
constexpr int kCalibrated = 1;
constexpr int kTooSlow = 14;
constexpr int kWindowsSetting = 15;

bool isProblem(int code) {
  return code != kCalibrated && code != kTooSlow && code != kWindowsSetting;
}

}  // namespace

void setUpVoice(Platform& p, VoiceState& voice) {
  if (voice.voiceReady) return;
  voice.voiceReady = true;
  voice.windowsBlocksVoice = false;
  voice.digitizedOn = false;
  if (anyFile(p, "*.VOC", "*.WAV")) {
    calibrateDigitized(p, voice);
    if (!voice.digitizedOn && checkWindowsEnhanced(p, voice)) voice.windowsBlocksVoice = true;
  }
  if (voice.windowsBlocksVoice) return;
  if (anyFile(p, "*.ula", "*.unc")) calibrateFarPoint(p, voice);
  if (!voice.windowsBlocksVoice) checkWindowsEnhanced(p, voice);
}

bool checkWindowsEnhanced(Platform&, VoiceState& voice) {
  // The players run on no DOS box of Windows: the speaker is always free.
  voice.speakerVoiceOn = true;
  return false;
}

void calibrateDigitized(Platform& p, VoiceState& voice) {
  const bool barSaved = showCalibrationBar(p);
  voice.digitizedOn = false;
  if (detectSoundCard(p)) {
    voice.digitizedOn = true;
    // "sb.cal": the detection's answer, then the settings, 16 bits each.
    const int16_t detected = 1;
    const uint16_t settings = soundCardSettings(p);
    const std::array<uint8_t, 4> bytes{
        static_cast<uint8_t>(detected & 0xFF), static_cast<uint8_t>((detected >> 8) & 0xFF),
        static_cast<uint8_t>(settings & 0xFF), static_cast<uint8_t>(settings >> 8)};
    // A read-only lesson folder keeps it in the user's state folder. It is
    // replaced whole, never rewritten in place: a full disk keeps the old one.
    const std::string calFile = ownFileName(p.files, "sb.cal", true);
    const int dosError = replaceFileAtomically(p.files, calFile, bytes);
    if (dosError != 0) raiseFileError(dosError, calFile);
    stopRecording(p);
  }
  removeCalibrationBar(p, barSaved);
}

void calibrateFarPoint(Platform& p, VoiceState& voice) {
  if (!voiceDriverPresent(p)) {
    showMessage(p, "The FSSPEAK.EXE Voice Driver is missing.");
    return;
  }
  const bool barSaved = showCalibrationBar(p);
  voice.ulaVoiceOn = true;
  voice.uncVoiceOn = true;

  const int c1 = runVoiceDriver(p, calibrationArguments(voice, true));
  if (c1 == kWindowsSetting) {
    showFarPointCaution(p);
    removeCalibrationBar(p, barSaved);
    voice.uncVoiceOn = false;
    voice.ulaVoiceOn = false;
    voice.digitizedOn = false;
    voice.speakerVoiceOn = false;
    voice.windowsBlocksVoice = true;
    return;
  }
  const bool ulaTooSlow = c1 == kTooSlow;
  const bool ulaProblem = isProblem(c1);
  if (ulaTooSlow || ulaProblem) voice.ulaVoiceOn = false;

  const int c2 = runVoiceDriver(p, calibrationArguments(voice, false));
  removeCalibrationBar(p, barSaved);
  const bool uncTooSlow = c2 == kTooSlow;
  const bool uncProblem = isProblem(c2);
  if (uncTooSlow || uncProblem) voice.uncVoiceOn = false;

  if (uncTooSlow && !findFiles(p.files, "*.unc").empty()) {
    showMessage(p, "The CPU is too slow to run .UNC Voice Files");
  }
  if (ulaTooSlow && !findFiles(p.files, "*.ula").empty()) {
    showMessage(p, "The CPU is too slow to run .ULA Voice Files");
  }
  if (uncProblem) {
    showMessage(p, "Problem number " + std::to_string(c2) + " with the .UNC Voice Driver.");
  }
  if (ulaProblem) {
    showMessage(p, "Problem number " + std::to_string(c1) + " with the .ULA Voice Driver.");
  }
}

}  // namespace lp
