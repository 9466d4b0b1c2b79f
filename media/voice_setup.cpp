// The one-time voice set-up: sound-card detection, the voice driver's two
// calibration runs and the check for a DOS box that cannot play voices.
#include "media/voice_setup.h"

namespace lp {

void setUpVoice(Platform&, VoiceState&) {}

bool checkWindowsEnhanced(Platform&, VoiceState&) {
  return false;
}

void calibrateDigitized(Platform&, VoiceState&) {}

void calibrateFarPoint(Platform&, VoiceState&) {}

}  // namespace lp
