// Recorded speech: a voice request names a recording by its base name; the
// first of ".wav", ".voc", ".unc", ".ula", ".voi" that exists in the current
// directory and can be played on this machine is played.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct Platform;
struct VoiceState;

enum class DigitizedKind { Voc, Wav };
enum class FarPointKind { Unc, Ula };

// A request is a name, "name /R" (repeat until a key) or "name /M b c ..."
// (several in order). Returns when playback has ended; a recording that is
// not there plays nothing and is not reported.
void playVoice(Platform& p, VoiceState& voice, std::string_view request);

// Each name a request plays (one, or each of "/M"), with the files it may
// play in the order they are tried, each when its device is there.
struct VoiceRecordings {
  std::string name;
  std::vector<std::string> files;
};
std::vector<VoiceRecordings> voiceRequestRecordings(std::string_view request);

// One recording through the sound kit; a key ends it early (it stays waiting).
void playDigitized(Platform& p, VoiceState& voice, DigitizedKind kind, std::string_view name);
// One recording through the voice driver.
void playFarPoint(Platform& p, VoiceState& voice, FarPointKind kind, std::string_view name);
// One ".voi" file on the PC speaker.
void playSpeakerVoice(Platform& p, VoiceState& voice, std::string_view name);
// The PC-speaker player: eight one-bit samples a byte; none plays nothing.
void playSpeakerSamples(Platform& p, std::span<const uint8_t> samples);

// quizplay's quick voice check when a lesson started it ("/LN"): takes the
// calibration files the lesson player left in the current directory.
void adoptCalibration(Platform& p, VoiceState& voice);

}  // namespace lp
