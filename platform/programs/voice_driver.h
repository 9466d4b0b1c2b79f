// The outside voice driver, which the players run to calibrate and to play
// two of the voice formats. A host command (--voice-driver) takes its place;
// without one the driver is missing.
#pragma once

#include <string_view>

namespace lp {

struct Platform;

bool voiceDriverPresent(const Platform& p);
// Runs the driver with ARGUMENTS (as the driver's own command line, e.g.
// "/P fscal0.165 hello.unc") and returns its exit code; traces
// "run fsspeak.exe ARGUMENTS". A driver that is missing or cannot be
// started returns 0.
int runVoiceDriver(Platform& p, std::string_view arguments);

}  // namespace lp
