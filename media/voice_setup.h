// The one-time voice set-up: which voice kinds this run can play, found by
// the sound-card detection and the two calibration runs of the voice driver.
#pragma once

namespace lp {

struct Platform;
struct VoiceState;

// Runs once per program run (voiceReady is set at its start); sets the flags.
void setUpVoice(Platform& p, VoiceState& voice);

// True under Windows enhanced mode, after its warning (never the case here);
// otherwise allows ".voi" playback.
bool checkWindowsEnhanced(Platform& p, VoiceState& voice);
// Looks for the sound card and keeps what it reports in "sb.cal".
void calibrateDigitized(Platform& p, VoiceState& voice);
// The two calibration runs of the voice driver, for ".ula" and ".unc".
void calibrateFarPoint(Platform& p, VoiceState& voice);

}  // namespace lp
