// What the voice set-up found this machine can play: one record for the
// whole run of a player, read by the voice players.
#pragma once

#include <cstdint>

namespace lp {

struct VoiceState {
  bool voiceReady = false;          // the set-up has run (or quizplay was told so)
  bool digitizedOn = false;         // a sound card: ".wav" and ".voc"
  bool uncVoiceOn = false;          // the voice driver plays ".unc"
  bool ulaVoiceOn = false;          // the voice driver plays ".ula"
  bool speakerVoiceOn = false;      // ".voi" on the PC speaker
  bool windowsBlocksVoice = false;  // the Windows warning was shown: no further set-up step
  uint8_t calibrationMode = 1;      // the form of the driver's calibration command
};

}  // namespace lp
