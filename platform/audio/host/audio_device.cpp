// The SDL audio device and its pull callback (in the devices module).
#include "platform/audio/host/audio_device.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <mutex>
#include <span>

#include "platform/devices/device_module.h"

namespace lp {

namespace {

// 512 samples at 44.1 kHz: a change is heard within about 12 ms.
constexpr uint16_t kBlockSamples = 512;

// The sound libraries below SDL report a missing card on stderr, which is
// the terminal the player draws on: quiet while the device is looked for.
// Descriptor 2 is the process's: one opening at a time points it elsewhere.
class QuietStderr {
 public:
  QuietStderr() : lock_(mutex()), saved_(dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  std::lock_guard<std::mutex> lock_;
  int saved_;
};

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void change(const std::function<void(SoundGenerator&)>& edit) override;
  void onBlock(std::function<void(std::span<const float>)> observer) override;
  int blockSamples() const override { return blockSamples_; }
  void pause() override { SDL_PauseAudioDevice(id_, 1); }

  static void pull(void* user, uint8_t* stream, int len);

  uint32_t id_ = 0;
  int blockSamples_ = 0;

 private:
  SoundGenerator generator_;
  std::function<void(std::span<const float>)> observer_;
};

}  // namespace

std::unique_ptr<AudioDevice> openSdlAudioDevice() {
  QuietStderr quiet;
  // The terminal front end keeps its own signal handlers.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  auto device = std::make_unique<SdlAudioDevice>();
  SDL_AudioSpec want{};
  want.freq = kAudioRateHz;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBlockSamples;
  want.callback = &SdlAudioDevice::pull;
  want.userdata = device.get();
  SDL_AudioSpec have{};
  device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->id_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->blockSamples_ = have.samples;
  SDL_PauseAudioDevice(device->id_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (id_ != 0) SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::change(const std::function<void(SoundGenerator&)>& edit) {
  SDL_LockAudioDevice(id_);
  edit(generator_);
  SDL_UnlockAudioDevice(id_);
}

void SdlAudioDevice::onBlock(std::function<void(std::span<const float>)> observer) {
  SDL_LockAudioDevice(id_);
  observer_ = std::move(observer);
  SDL_UnlockAudioDevice(id_);
}

void SdlAudioDevice::pull(void* user, uint8_t* stream, int len) {
  auto* device = static_cast<SdlAudioDevice*>(user);
  // SDL hands a byte buffer of the float format it was opened with.
  std::span<float> out(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / sizeof(float));
  device->generator_.render(out);
  if (device->observer_) device->observer_(out);
}

}  // namespace lp
