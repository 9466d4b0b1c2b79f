// The device and file sinks behind one audio output. The file is rendered
// up to each change's time on the program's clock before the change
// applies, so its durations are the program's exactly.
#include "platform/audio/host/host_audio_output.h"

#include <algorithm>
#include <vector>

#include "platform/audio/host/audio_device.h"
#include "platform/audio/host/recording_decoder.h"
#include "platform/audio/sound_generator.h"
#include "platform/audio/wav_file.h"

namespace lp {

namespace {

constexpr int64_t kRenderBlock = 4096;

class HostAudioOutput final : public AudioOutput {
 public:
  HostAudioOutput(std::unique_ptr<AudioDevice> device, std::unique_ptr<WavFile> wav, bool soundOff,
                  std::function<int64_t()> clockMs)
      : device_(std::move(device)),
        wav_(std::move(wav)),
        soundOff_(soundOff),
        clockMs_(std::move(clockMs)) {}

  ~HostAudioOutput() override {
    if (clockMs_) advanceTo(clockMs_());
  }
  HostAudioOutput(const HostAudioOutput&) = delete;
  HostAudioOutput& operator=(const HostAudioOutput&) = delete;

  bool canPlayRecordings() const override { return !soundOff_ && (device_ || wav_); }

  void speakerTone(int freqHz, int64_t atMs) override {
    apply(atMs, [freqHz](SoundGenerator& g) { g.speakerTone(freqHz); });
  }
  void speakerSilent(int64_t atMs) override {
    apply(atMs, [](SoundGenerator& g) { g.speakerSilent(); });
  }
  void speakerBits(std::shared_ptr<const std::vector<uint8_t>> bytes, int64_t atMs) override {
    apply(atMs, [&bytes](SoundGenerator& g) { g.speakerBits(bytes); });
  }

  std::optional<int64_t> startRecording(std::span<const uint8_t> fileBytes, int64_t atMs) override {
    std::optional<Samples> decoded = decodeRecording(fileBytes);
    if (!decoded) return std::nullopt;
    const auto samples = std::make_shared<const Samples>(std::move(*decoded));
    apply(atMs, [&samples](SoundGenerator& g) { g.startRecording(samples); });
    // Rounded up, so the program's wait covers the last sample.
    const auto count = static_cast<int64_t>(samples->size());
    return (count * 1000 + kAudioRateHz - 1) / kAudioRateHz;
  }

  void stopRecording(int64_t atMs) override {
    apply(atMs, [](SoundGenerator& g) { g.stopRecording(); });
  }

  void advanceTo(int64_t atMs) override {
    if (!wav_) return;
    const int64_t until = std::max<int64_t>(atMs, 0) * kAudioRateHz / 1000;
    std::vector<float> block;
    while (rendered_ < until) {
      block.resize(static_cast<size_t>(std::min(until - rendered_, kRenderBlock)));
      wavGenerator_.render(block);
      wav_->append(block);
      rendered_ += static_cast<int64_t>(block.size());
    }
  }

  AudioDevice* device() { return device_.get(); }

 private:
  template <typename Edit>
  void apply(int64_t atMs, const Edit& edit) {
    advanceTo(atMs);
    if (wav_) edit(wavGenerator_);
    if (device_) device_->change(edit);
  }

  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<WavFile> wav_;
  bool soundOff_;
  std::function<int64_t()> clockMs_;
  SoundGenerator wavGenerator_;
  int64_t rendered_ = 0;  // samples in the file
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
  std::unique_ptr<AudioDevice> device;
  if (setup.openDevice && !setup.soundOff) device = AudioDevice::open();
  return std::make_unique<HostAudioOutput>(std::move(device), std::move(wav), setup.soundOff,
                                           setup.clockMs);
}

AudioDevice* audioDeviceOf(AudioOutput& output) {
  auto* host = dynamic_cast<HostAudioOutput*>(&output);
  return host != nullptr ? host->device() : nullptr;
}

}  // namespace lp
