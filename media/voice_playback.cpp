// Voice playback: the search through the five voice formats, the repeat
// ("/R") and sequence ("/M") forms, and the players of each kind.
#include "media/voice_playback.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "common/timed_wait.h"
#include "media/voice_setup.h"
#include "media/voice_state.h"
#include "platform/audio/audio.h"
#include "platform/clock.h"
#include "platform/files/dos_files.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "platform/programs/voice_driver.h"

namespace lp {

namespace {

// The speaker player's buffer: longer ".voi" files keep their first 60 000
// bytes, about 29 seconds.
constexpr size_t kSpeakerBufferBytes = 60000;
constexpr size_t kMaxListNames = 20;
constexpr size_t kMaxNameChars = 20;
// DOS's "read past end of file".
constexpr int kReadError = 100;
// Between two runs of the repeating voice driver: a key ends the gap early,
// and a driver that fails at once does not spin.
constexpr int64_t kDriverRepeatGapMs = 100;

std::string baseName(std::string_view name) {
  return splitDosName(name).name;
}

// The kinds of recording a request looks for, in order: the first one
// whose device is there and whose file exists plays. The repeat and
// sequence forms ("/R", "/M") look for the sound kit's and the voice
// driver's kinds only.
enum class RecordingFamily { Digitized, FarPoint, Speaker };

struct RecordingKind {
  std::string_view extension;
  bool VoiceState::*deviceOn;
  void (*play)(Platform&, VoiceState&, const std::string& file);
  RecordingFamily family;
  FarPointKind farPoint = FarPointKind::Unc;
};

template <DigitizedKind kind>
void playDigitizedFile(Platform& p, VoiceState& v, const std::string& file) {
  playDigitized(p, v, kind, file);
}

template <FarPointKind kind>
void playFarPointFile(Platform& p, VoiceState& v, const std::string& file) {
  playFarPoint(p, v, kind, file);
}

void playSpeakerFile(Platform& p, VoiceState& v, const std::string& file) {
  playSpeakerVoice(p, v, file);
}

using F = RecordingFamily;
constexpr RecordingKind kRecordingKinds[] = {
    {".wav", &VoiceState::digitizedOn, playDigitizedFile<DigitizedKind::Wav>, F::Digitized},
    {".voc", &VoiceState::digitizedOn, playDigitizedFile<DigitizedKind::Voc>, F::Digitized},
    {".unc", &VoiceState::uncVoiceOn, playFarPointFile<FarPointKind::Unc>, F::FarPoint,
     FarPointKind::Unc},
    {".ula", &VoiceState::ulaVoiceOn, playFarPointFile<FarPointKind::Ula>, F::FarPoint,
     FarPointKind::Ula},
    {".voi", &VoiceState::speakerVoiceOn, playSpeakerFile, F::Speaker},
};

bool inOptionForms(const RecordingKind& kind) {
  return kind.family != RecordingFamily::Speaker;
}

// The option forms look a file up by its extension in capitals.
std::string capitalExtension(std::string_view extension) {
  std::string capitals(extension);
  for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return capitals;
}

// The first recording of BASE of FAMILY whose file exists (and, when VOICE
// is given, whose device is there).
const RecordingKind* findRecording(Platform& p, const VoiceState* voice, const std::string& base,
                                   RecordingFamily family) {
  for (const RecordingKind& kind : kRecordingKinds) {
    if (kind.family != family || (voice && !(voice->*kind.deviceOn))) continue;
    if (fileExists(p, base + capitalExtension(kind.extension))) return &kind;
  }
  return nullptr;
}

// The voice driver's file for BASE when one exists and its kind may play.
std::optional<std::pair<FarPointKind, std::string>> farPointFile(Platform& p,
                                                                 const VoiceState& voice,
                                                                 const std::string& base) {
  const RecordingKind* kind = findRecording(p, &voice, base, RecordingFamily::FarPoint);
  if (!kind) return std::nullopt;
  return std::pair{kind->farPoint, base + std::string(kind->extension)};
}

// Every use of the kit reads "sb.cal" and configures the kit with it; the
// file is the set-up's, so its absence is a run-time error.
void configureFromCalibration(Platform& p) {
  const std::string calFile = ownFileName(p.files, "sb.cal", false);
  const FileBytes cal = readWholeFile(p.files, calFile);
  if (cal.dosError != 0) raiseFileError(cal.dosError, calFile);
  if (cal.bytes.size() < 4) raiseFileError(kReadError, calFile, readPastEnd(cal.bytes.size()));
  const auto settings = static_cast<uint16_t>(cal.bytes[2] | (cal.bytes[3] << 8));
  configureSoundCard(p, cal.bytes[0], settings);
}

// Plays one recording and waits for its end; true when a key was seen.
bool playAndWait(Platform& p, std::string_view file) {
  if (!startRecording(p, file)) return false;
  while (recordingPlaying(p)) {
    serviceRecording(p);
    if (keyPressed(p)) return true;
  }
  return false;
}

std::string driverArguments(FarPointKind kind, std::string_view file) {
  return std::string(kind == FarPointKind::Unc ? "/P fscal0.165 " : "/P fscal1.165 ") +
         std::string(file);
}

void runDriverFor(Platform& p, FarPointKind kind, const std::string& file) {
  p.trace.line("play " + file);
  runVoiceDriver(p, driverArguments(kind, file));
}

// "/R": FILE again and again until a key; the key is then dropped.
void repeatDigitized(Platform& p, const std::string& file) {
  configureFromCalibration(p);
  if (detectSoundCard(p)) {
    bool stop = false;
    // A recording that cannot start, or starts and at once ends, would
    // repeat without end: it ends the repetition instead.
    while (!stop) {
      if (!startRecording(p, file) || !recordingPlaying(p)) break;
      while (!stop && recordingPlaying(p)) {
        serviceRecording(p);
        if (keyPressed(p)) stop = true;
      }
    }
    stopRecording(p);
  }
  flushKeyboard(p);
}

// "/M": every name's recording in order. After a key the remaining ones are
// still started but not waited for, as the original did. True when any name
// had a recording.
bool sequenceDigitized(Platform& p, const std::vector<std::string>& names) {
  bool found = false;
  configureFromCalibration(p);
  if (detectSoundCard(p)) {
    bool stop = false;
    for (const std::string& name : names) {
      const RecordingKind* kind = findRecording(p, nullptr, name, RecordingFamily::Digitized);
      if (!kind) continue;
      const std::string file = name + std::string(kind->extension);
      found = true;
      if (!startRecording(p, file)) continue;
      while (!stop && recordingPlaying(p)) {
        serviceRecording(p);
        if (keyPressed(p)) stop = true;
      }
    }
    stopRecording(p);
  }
  flushKeyboard(p);
  return found;
}

// The name of an option form: the text up to two characters before the
// first "/", which drops the blank before the option (and, without one, the
// name's last letter, as the original did).
std::string optionFormName(std::string_view request) {
  const size_t slash = request.find('/');
  return baseName(request.substr(0, slash >= 1 ? slash - 1 : 0)).substr(0, kMaxNameChars);
}

void playRepeated(Platform& p, VoiceState& voice, std::string_view request) {
  const std::string base = optionFormName(request);
  if (voice.digitizedOn) {
    if (const RecordingKind* kind = findRecording(p, nullptr, base, RecordingFamily::Digitized)) {
      repeatDigitized(p, base + std::string(kind->extension));
      return;
    }
  }
  const auto driverFile = farPointFile(p, voice, base);
  if (!driverFile) return;
  for (;;) {
    runDriverFor(p, driverFile->first, driverFile->second);
    if (keyPressed(p)) return;
    pumpInput(p, nowMs(p) + kDriverRepeatGapMs);
    if (keyPressed(p)) return;
  }
}

// The names of "/M": the one before the option, then those after it.
std::vector<std::string> sequenceNames(std::string_view request) {
  std::vector<std::string> names{optionFormName(request)};
  const size_t option = request.find("/M");
  const size_t restAt = option + 3;
  if (restAt < request.size()) {
    std::string_view rest = request.substr(restAt);
    for (;;) {
      const size_t blank = rest.find(' ');
      const std::string_view part = rest.substr(0, blank);
      if (!part.empty() && names.size() < kMaxListNames) {
        names.push_back(baseName(part).substr(0, kMaxNameChars));
      }
      if (blank == std::string_view::npos) break;
      rest.remove_prefix(blank + 1);
    }
  }
  std::erase_if(names, [](const std::string& n) { return n.empty(); });
  return names;
}

void playSequence(Platform& p, VoiceState& voice, std::string_view request) {
  const std::vector<std::string> names = sequenceNames(request);
  if (voice.digitizedOn && sequenceDigitized(p, names)) return;
  for (const std::string& name : names) {
    if (const auto driverFile = farPointFile(p, voice, name)) {
      runDriverFor(p, driverFile->first, driverFile->second);
    }
  }
}

}  // namespace

std::vector<VoiceRecordings> voiceRequestRecordings(std::string_view request) {
  std::vector<std::string> names;
  bool optionForm = true;
  if (request.find('/') == std::string_view::npos) {
    names.push_back(baseName(request));
    optionForm = false;
    if (names.front().empty()) names.clear();
  } else if (request.find("/R") != std::string_view::npos) {
    names.push_back(optionFormName(request));
  } else if (request.find("/M") != std::string_view::npos) {
    names = sequenceNames(request);
  }
  std::vector<VoiceRecordings> recordings;
  for (const std::string& name : names) {
    VoiceRecordings& r = recordings.emplace_back(VoiceRecordings{name, {}});
    for (const RecordingKind& kind : kRecordingKinds) {
      if (optionForm && !inOptionForms(kind)) continue;
      r.files.push_back(
          name + (optionForm ? capitalExtension(kind.extension) : std::string(kind.extension)));
    }
  }
  return recordings;
}

void playVoice(Platform& p, VoiceState& voice, std::string_view request) {
  if (!voice.voiceReady) setUpVoice(p, voice);
  if (request.find('/') != std::string_view::npos) {
    if (request.find("/R") != std::string_view::npos) {
      playRepeated(p, voice, request);
    } else if (request.find("/M") != std::string_view::npos) {
      playSequence(p, voice, request);
    }
    return;
  }
  const std::string base = baseName(request);
  if (base.empty()) return;
  for (const RecordingKind& kind : kRecordingKinds) {
    const std::string file = base + std::string(kind.extension);
    if (voice.*kind.deviceOn && fileExists(p, file)) {
      kind.play(p, voice, file);
      return;
    }
  }
}

void playDigitized(Platform& p, VoiceState& voice, DigitizedKind, std::string_view name) {
  if (!voice.voiceReady) setUpVoice(p, voice);
  if (!voice.digitizedOn) return;
  configureFromCalibration(p);
  if (!detectSoundCard(p)) return;
  // The key that ends the recording stays for the caller.
  playAndWait(p, name);
  stopRecording(p);
}

void playFarPoint(Platform& p, VoiceState& voice, FarPointKind kind, std::string_view name) {
  if (!voice.voiceReady) setUpVoice(p, voice);
  if (!(kind == FarPointKind::Unc ? voice.uncVoiceOn : voice.ulaVoiceOn)) return;
  const std::string file = baseName(name) + (kind == FarPointKind::Unc ? ".unc" : ".ula");
  if (!fileExists(p, file)) {
    showMessage(p, "I cannot find the voice file " + file);
    return;
  }
  runDriverFor(p, kind, file);
}

void playSpeakerVoice(Platform& p, VoiceState& voice, std::string_view name) {
  if (!voice.voiceReady) setUpVoice(p, voice);
  if (!voice.speakerVoiceOn) return;
  const std::string file = baseName(name) + ".VOI";
  if (!isUsableFileName(p, file)) return;
  if (!fileExists(p, file)) {
    showMessage(p, "I cannot find the voice file " + file);
    return;
  }
  FileBytes voi = readWholeFile(p.files, file);
  if (voi.dosError != 0) raiseFileError(voi.dosError, file);
  if (voi.bytes.size() > kSpeakerBufferBytes) voi.bytes.resize(kSpeakerBufferBytes);
  if (!voi.bytes.empty()) p.trace.line("play " + file);
  playSpeakerSamples(p, voi.bytes);
}

void playSpeakerSamples(Platform& p, std::span<const uint8_t> samples) {
  playSpeakerBits(p, samples);
}

void adoptCalibration(Platform& p, VoiceState& voice) {
  if (fileExists(p, ownFileName(p.files, "sb.cal", false))) voice.digitizedOn = true;
  if (fileExists(p, "fscal0.165")) voice.uncVoiceOn = true;
  if (fileExists(p, "fscal1.165")) voice.ulaVoiceOn = true;
  checkWindowsEnhanced(p, voice);
}

}  // namespace lp
