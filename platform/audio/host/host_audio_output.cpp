// The device and file sinks behind one audio output. The file is rendered
// up to each change's time on the program's clock before the change
// applies, so its durations are the program's exactly. The device opens on
// first use, on a thread of ours: the first screen never waits for the sound
// library, and a lesson that sounds nothing never loads it.
#include "platform/audio/host/host_audio_output.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/audio/clocked_generator.h"
#include "platform/audio/host/audio_device.h"
#include "platform/audio/host/recording_decoder.h"
#include "platform/audio/wav_file.h"
#include "platform/standard_error.h"

namespace lp {

namespace {

// The device being opened, shared with the thread that opens it. Until it is
// open, changes go to a stand-in on the program's clock, which the device
// takes over as it stands at the moment it opened.
struct DeviceOpening {
  std::mutex mutex;
  std::condition_variable done;
  bool started = false;    // the opening thread has been set off
  bool finished = false;   // the device is open, or known to be missing
  bool abandoned = false;  // the output is gone; a late device stays quiet
  std::unique_ptr<AudioDevice> device;
  ClockedGenerator standIn;
};

void openDevice(const std::shared_ptr<DeviceOpening>& opening,
                const std::function<int64_t()>& clockMs) {
  std::unique_ptr<AudioDevice> device = AudioDevice::open();
  std::lock_guard lock(opening->mutex);
  if (device && opening->abandoned) {
    AudioDevice::keepUntilExit(std::move(device));
  } else if (device) {
    const SoundGenerator now = opening->standIn.takeAt(clockMs ? clockMs() : 0);
    device->change([&now](SoundGenerator& g) { g = now; });
    opening->device = std::move(device);
  }
  opening->finished = true;
  opening->done.notify_all();
}

class HostAudioOutput final : public AudioOutput {
 public:
  HostAudioOutput(bool withDevice, std::unique_ptr<WavFile> wav, bool soundOff,
                  std::function<int64_t()> clockMs)
      : wav_(std::move(wav)), soundOff_(soundOff), clockMs_(std::move(clockMs)) {
    if (withDevice) opening_ = std::make_shared<DeviceOpening>();
  }

  ~HostAudioOutput() override {
    if (clockMs_) advanceTo(clockMs_());
    if (!opening_) return;
    std::lock_guard lock(opening_->mutex);
    opening_->abandoned = true;
    // Closing would wait for the library's audio thread; the process's end
    // takes the device down instead.
    if (opening_->device) AudioDevice::keepUntilExit(std::move(opening_->device));
  }
  HostAudioOutput(const HostAudioOutput&) = delete;
  HostAudioOutput& operator=(const HostAudioOutput&) = delete;

  // Whether a device listens is known only once it has opened: the first
  // recording waits for that, a tone never does.
  bool canPlayRecordings() const override { return !soundOff_ && (wav_ || device() != nullptr); }

  void speakerTone(int freqHz, int64_t atMs) override {
    sound(atMs, [freqHz](SoundGenerator& g) { g.speakerTone(freqHz); });
  }
  void speakerSilent(int64_t atMs) override {
    apply(atMs, [](SoundGenerator& g) { g.speakerSilent(); });
  }
  void speakerBits(std::shared_ptr<const std::vector<uint8_t>> bytes, int64_t atMs) override {
    sound(atMs, [&bytes](SoundGenerator& g) { g.speakerBits(bytes); });
  }

  std::optional<int64_t> startRecording(std::span<const uint8_t> fileBytes, int64_t atMs) override {
    std::optional<Samples> decoded = decodeRecording(fileBytes);
    if (!decoded) return std::nullopt;
    const auto samples = std::make_shared<const Samples>(std::move(*decoded));
    sound(atMs, [&samples](SoundGenerator& g) { g.startRecording(samples); });
    // Rounded up, so the program's wait covers the last sample.
    const auto count = static_cast<int64_t>(samples->size());
    return (count * 1000 + kAudioRateHz - 1) / kAudioRateHz;
  }

  void stopRecording(int64_t atMs) override {
    apply(atMs, [](SoundGenerator& g) { g.stopRecording(); });
  }

  void advanceTo(int64_t atMs) override {
    if (wav_) wavGenerator_.advanceTo(atMs, [this](std::span<const float> b) { wav_->append(b); });
  }

  // The open device, once the opening has finished; none when it failed.
  AudioDevice* device() const {
    if (!opening_) return nullptr;
    std::unique_lock lock(opening_->mutex);
    startOpening();
    opening_->done.wait(lock, [this] { return opening_->finished; });
    return opening_->device.get();
  }

 private:
  // Sets the opening off the first time something is to be heard; with the
  // opening's mutex held.
  void startOpening() const {
    if (opening_->started) return;
    opening_->started = true;
    // The opening points descriptor 2 at /dev/null for a while: the player's
    // own lines keep the real one.
    keepStandardError();
    // Detached: a device library slow to answer never holds up the end either.
    std::thread(openDevice, opening_, clockMs_).detach();
  }

  // A change to be heard; a silence alone opens nothing.
  template <typename Edit>
  void sound(int64_t atMs, const Edit& edit) {
    apply(atMs, edit, true);
  }

  template <typename Edit>
  void apply(int64_t atMs, const Edit& edit, bool sounds = false) {
    advanceTo(atMs);
    if (wav_) wavGenerator_.applyAt(atMs, edit);
    if (!opening_) return;
    std::lock_guard lock(opening_->mutex);
    if (opening_->device) {
      opening_->device->change(edit);
    } else if (!opening_->finished) {
      opening_->standIn.applyAt(atMs, edit);
      if (sounds) startOpening();
    }
  }

  std::shared_ptr<DeviceOpening> opening_;
  std::unique_ptr<WavFile> wav_;
  bool soundOff_;
  std::function<int64_t()> clockMs_;
  ClockedGenerator wavGenerator_;
};

}  // namespace

std::unique_ptr<AudioOutput> openAudioOutput(const AudioOutputSetup& setup, std::string& error) {
  std::unique_ptr<WavFile> wav;
  if (setup.wavPath) {
    wav = WavFile::create(*setup.wavPath, kAudioRateHz);
    if (!wav) {
      error = "cannot create the audio file " + *setup.wavPath;
      return nullptr;
    }
  }
  return std::make_unique<HostAudioOutput>(setup.openDevice && !setup.soundOff, std::move(wav),
                                           setup.soundOff, setup.clockMs);
}

AudioDevice* audioDeviceOf(AudioOutput& output) {
  auto* host = dynamic_cast<HostAudioOutput*>(&output);
  return host != nullptr ? host->device() : nullptr;
}

}  // namespace lp
