// The sound kit over the audio output the session opened, timed on the
// program's clock.
#include "platform/audio/audio.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/sound_generator.h"
#include "platform/clock.h"
#include "platform/files/dos_files.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "platform/sound/speaker.h"

namespace lp {

namespace {

// What the settings query reports: stored in "sb.cal" and handed back, never
// interpreted.
constexpr uint16_t kSoundCardSettings = 1;

}  // namespace

bool detectSoundCard(Platform& p) {
  return p.audio.output != nullptr && p.audio.output->canPlayRecordings();
}

uint16_t soundCardSettings(Platform&) {
  return kSoundCardSettings;
}

void configureSoundCard(Platform&, uint8_t, uint16_t) {}

bool startRecording(Platform& p, std::string_view dosName) {
  stopRecording(p);
  if (!detectSoundCard(p)) return false;
  const FileBytes file = readWholeFile(p.files, dosName);
  if (file.dosError != 0) return false;
  const int64_t now = nowMs(p);
  const std::optional<int64_t> lengthMs = p.audio.output->startRecording(file.bytes, now);
  if (!lengthMs) return false;
  p.trace.line("play " + std::string(dosName));
  p.audio.recordingOn = true;
  p.audio.recordingEndMs = now + *lengthMs;
  return true;
}

bool recordingPlaying(Platform& p) {
  if (p.audio.recordingOn && nowMs(p) >= p.audio.recordingEndMs) p.audio.recordingOn = false;
  return p.audio.recordingOn;
}

void serviceRecording(Platform& p) {
  if (!recordingPlaying(p)) return;
  // A key already waiting is the caller's to see now.
  if (!p.input.keys.empty()) return;
  pumpInput(p, p.audio.recordingEndMs);
}

void stopRecording(Platform& p) {
  if (!p.audio.recordingOn) return;
  p.audio.recordingOn = false;
  if (p.audio.output != nullptr) p.audio.output->stopRecording(nowMs(p));
}

int64_t speakerSamplesLengthMs(size_t byteCount) {
  return std::llround(static_cast<double>(byteCount) * 8.0 * 1000.0 / kSpeakerBitRateHz);
}

void playSpeakerBits(Platform& p, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  toneOff(p);
  presentScreen(p);
  const int64_t start = nowMs(p);
  if (p.audio.output != nullptr) {
    p.audio.output->speakerBits(
        std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()), start);
  }
  // The player owns the timer while it plays: no key is read until it ends.
  p.frontEnd.sleepUntil(start + speakerSamplesLengthMs(bytes.size()));
  if (p.audio.output != nullptr) p.audio.output->advanceTo(nowMs(p));
}

}  // namespace lp
