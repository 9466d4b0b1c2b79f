// Tone latency: from the moment the program turns a tone on to the moment
// the audio device pulls the block that holds its first sample. Opens the
// sound device (SDL's dummy driver, which pulls at the real rate, when there
// is no sound hardware) and plays 40 short tones on the real clock.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/host/audio_device.h"
#include "platform/audio/host/host_audio_output.h"
#include "platform/audio/sound_generator.h"
#include "platform/headless/headless_front_end.h"
#include "platform/platform.h"
#include "platform/sound/speaker.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTones = 40;
constexpr double kGoalMs = 30.0;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main() {
  lp::PlatformOptions options;
  options.headless = true;
  options.clock = lp::ClockKind::Real;
  options.keys = "";
  lp::Trace trace;
  std::string error;
  const std::unique_ptr<lp::FrontEnd> fe = lp::makeHeadlessFrontEnd(options, trace, error);
  if (!fe) {
    std::fprintf(stderr, "tone_latency: %s\n", error.c_str());
    return 1;
  }
  lp::Platform p(*fe, trace);

  lp::AudioOutputSetup setup;
  setup.openDevice = true;
  std::unique_ptr<lp::AudioOutput> output = lp::openAudioOutput(setup, error);
  lp::AudioDevice* device = output ? lp::audioDeviceOf(*output) : nullptr;
  const char* driverNote = "";
  if (device == nullptr) {
    // No sound hardware here: the dummy driver pulls blocks at the device's pace.
    output.reset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    output = lp::openAudioOutput(setup, error);
    device = output ? lp::audioDeviceOf(*output) : nullptr;
    driverNote = " (SDL dummy driver: no sound hardware)";
  }
  if (device == nullptr) {
    std::fprintf(stderr, "tone_latency: no audio device could be opened\n");
    return 1;
  }
  p.audio.output = output.get();

  // The audio thread notes when it first pulls a block with sound in it.
  std::atomic<int64_t> heardNs{0};
  device->onBlock([&heardNs](std::span<const float> block) {
    const bool sound = std::any_of(block.begin(), block.end(), [](float s) { return s != 0.0f; });
    int64_t expected = 0;
    if (sound) {
      heardNs.compare_exchange_strong(expected, Clock::now().time_since_epoch().count());
    }
  });

  std::vector<double> latencies;
  for (int i = 0; i < kTones; ++i) {
    heardNs = 0;
    const Clock::time_point on = Clock::now();
    lp::toneOn(p, 440 + 10 * i);
    while (heardNs.load() == 0 && msBetween(on, Clock::now()) < 1000.0) {
      fe->sleepUntil(fe->nowMs() + 1);
    }
    const int64_t at = heardNs.load();
    latencies.push_back(at == 0 ? 1000.0 : msBetween(on, Clock::time_point(Clock::duration(at))));
    fe->sleepUntil(fe->nowMs() + 40);
    lp::toneOff(p);
    // Off beats of different lengths, so that tones start anywhere in a block.
    fe->sleepUntil(fe->nowMs() + 20 + (i * 7) % 23);
  }
  p.audio.output = nullptr;

  std::sort(latencies.begin(), latencies.end());
  const double blockMs = device->blockSamples() * 1000.0 / lp::kAudioRateHz;
  const double median = latencies[latencies.size() / 2];
  const double worst = latencies.back();
  std::printf(
      "tone_latency%s: %d tones, start to first pulled sample: median %.1f ms, "
      "worst %.1f ms; device block %.1f ms, so heard by %.1f ms at worst (goal %.0f ms)\n",
      driverNote, kTones, median, worst, blockMs, worst + blockMs, kGoalMs);
  return worst + blockMs < kGoalMs ? 0 : 1;
}
