// The audio output as the --audio-out file hears it: speaker tones with the
// program's durations and pitch, one-bit speaker samples, recordings, and
// silence with the timing kept when there is no output.
#include <sndfile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/host/host_audio_output.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/session/session.h"
#include "platform/sound/speaker.h"
#include "tests/common/common_rig.h"
#include "tests/platform/audio_measure.h"

namespace lp::test {
namespace {

// A platform whose output renders into out.wav on the fake front end's clock.
struct AudioRig : CommonRig {
  std::unique_ptr<AudioOutput> output;

  explicit AudioRig(bool soundOff = false) {
    AudioOutputSetup setup;
    setup.soundOff = soundOff;
    setup.wavPath = dir.path("out.wav");
    setup.clockMs = [this] { return fe.clockMs; };
    std::string error;
    output = openAudioOutput(setup, error);
    EXPECT_TRUE(output) << error;
    p().audio.output = output.get();
  }
  // Closes the output and reads back what it rendered.
  Samples finish() {
    p().audio.output = nullptr;
    output.reset();
    return decodeBytes(dir.read("out.wav"));
  }
};

TEST(AudioOutputTest, ToneKeepsItsPitchAndLengthOnTheProgramClock) {
  struct Case {
    int startMs, freqHz, lengthMs;
  };
  for (const Case c :
       {Case{0, 440, 500}, Case{130, 1000, 120}, Case{7, 3136, 55}, Case{1000, 37, 2000}}) {
    SCOPED_TRACE(c.freqHz);
    AudioRig rig;
    delayMs(rig.p(), c.startMs);
    toneOn(rig.p(), c.freqHz);
    delayMs(rig.p(), c.lengthMs);
    toneOff(rig.p());
    delayMs(rig.p(), 100);
    const Samples s = rig.finish();
    const Sounding span = soundingSpan(s);
    ASSERT_TRUE(span.any());
    EXPECT_NEAR(span.startMs(), c.startMs, 1.0);
    EXPECT_NEAR(span.lengthMs(), c.lengthMs, 5.0);
    EXPECT_NEAR(pitchHz(s, span.first, span.end), c.freqHz, c.freqHz * 0.01);
    // The silence after the tone is rendered too: the file runs to the clock.
    EXPECT_NEAR(static_cast<double>(s.size()) * 1000.0 / kAudioRateHz, c.startMs + c.lengthMs + 100,
                1.0);
  }
}

TEST(AudioOutputTest, ToneChangedMidwayChangesPitchAtThatMoment) {
  AudioRig rig;
  toneOn(rig.p(), 500);
  delayMs(rig.p(), 300);
  toneOn(rig.p(), 2000);
  delayMs(rig.p(), 300);
  toneOff(rig.p());
  const Samples s = rig.finish();
  const size_t switchAt = 300 * kAudioRateHz / 1000;
  EXPECT_NEAR(pitchHz(s, 0, switchAt), 500, 5);
  EXPECT_NEAR(pitchHz(s, switchAt, s.size()), 2000, 20);
  EXPECT_NEAR(soundingSpan(s).lengthMs(), 600, 5);
}

TEST(AudioOutputTest, SpeakerBitsSoundAtTheirOwnRateAndLength) {
  // One-bit patterns and the pitch they make at 1 193 182 / 72 samples a
  // second: four out, four back is one period in eight samples.
  struct Case {
    std::vector<uint8_t> pattern;
    double freqHz;
  };
  for (const Case& c :
       {Case{{0xF0}, kSpeakerBitRateHz / 8}, Case{{0xFF, 0x00}, kSpeakerBitRateHz / 16},
        Case{{0xFF, 0xFF, 0x00, 0x00}, kSpeakerBitRateHz / 32}}) {
    SCOPED_TRACE(c.freqHz);
    AudioRig rig;
    std::vector<uint8_t> bytes;
    while (bytes.size() < 4143) bytes.insert(bytes.end(), c.pattern.begin(), c.pattern.end());
    playSpeakerBits(rig.p(), bytes);
    // The program waits as long as the samples last: 4143 bytes are two seconds.
    EXPECT_NEAR(static_cast<double>(rig.fe.clockMs), 2000, 1);
    delayMs(rig.p(), 200);
    const Samples s = rig.finish();
    const Sounding span = soundingSpan(s);
    EXPECT_NEAR(span.startMs(), 0, 1);
    EXPECT_NEAR(span.lengthMs(), 2000, 5);
    EXPECT_NEAR(pitchHz(s, span.first + 2000, span.end), c.freqHz, c.freqHz * 0.01);
  }
}

TEST(AudioOutputTest, SpeakerBitsAreShapedNotRaw) {
  // Bits alternating at the full rate are far above speech: the low-pass
  // leaves little of them, while the cone held out fades to silence instead
  // of staying at full level.
  AudioRig rig;
  playSpeakerBits(rig.p(), std::vector<uint8_t>(2000, 0xAA));
  playSpeakerBits(rig.p(), std::vector<uint8_t>(8000, 0xFF));
  const Samples s = rig.finish();
  const size_t alternatingEnd =
      static_cast<size_t>(speakerSamplesLengthMs(2000)) * kAudioRateHz / 1000;
  float peak = 0;
  for (size_t i = 1000; i < alternatingEnd; ++i) peak = std::max(peak, std::fabs(s[i]));
  // Unshaped, the bits would swing the full 0.5 either way.
  EXPECT_LT(peak, 0.2f);
  EXPECT_FALSE(soundingSpan(s, s.size() - 4410).any());
}

TEST(AudioOutputTest, RecordingFromBytesPlaysAtItsPitchAndLength) {
  // A 22 050 Hz stereo recording written with libsndfile: 600 Hz for 400 ms.
  AudioRig rig;
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  const std::string path = rig.dir.path("tone.wav");
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  std::vector<float> frames;
  for (int i = 0; i < 22050 * 4 / 10; ++i) {
    const auto v = static_cast<float>(0.5 * std::sin(2 * M_PI * 600 * i / 22050.0));
    frames.push_back(v);
    frames.push_back(v);
  }
  sf_writef_float(f, frames.data(), static_cast<sf_count_t>(frames.size() / 2));
  sf_close(f);

  delayMs(rig.p(), 250);
  ASSERT_TRUE(detectSoundCard(rig.p()));
  ASSERT_TRUE(startRecording(rig.p(), "T:TONE.WAV"));
  EXPECT_TRUE(recordingPlaying(rig.p()));
  while (recordingPlaying(rig.p())) serviceRecording(rig.p());
  EXPECT_NEAR(static_cast<double>(rig.fe.clockMs), 650, 1);
  const Samples s = rig.finish();
  const Sounding span = soundingSpan(s);
  EXPECT_NEAR(span.startMs(), 250, 1);
  EXPECT_NEAR(span.lengthMs(), 400, 5);
  EXPECT_NEAR(pitchHz(s, span.first, span.end), 600, 6);
  EXPECT_EQ(rig.traceLines(), (std::vector<std::string>{"pause 250", "play T:TONE.WAV"}));
}

TEST(AudioOutputTest, RecordingsThatCannotPlayStartNothing) {
  struct Case {
    const char* what;
    bool soundOff;
    std::string bytes;  // none: the file is not there
    bool present;
  };
  const Case cases[] = {
      {"missing", false, "", false},
      {"not a recording", false, "RIFF\x10\0\0\0WAVEjunkjunkjunk", true},
      {"empty", false, "", true},
      {"sound turned off", true, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioRig rig(c.soundOff);
    if (c.present) rig.dir.write("x.wav", c.bytes);
    EXPECT_FALSE(startRecording(rig.p(), "x.wav"));
    EXPECT_FALSE(recordingPlaying(rig.p()));
    EXPECT_TRUE(rig.traceLines().empty());
  }
}

TEST(AudioOutputTest, WithoutAnOutputTimingIsKeptInSilence) {
  CommonRig rig;
  EXPECT_FALSE(detectSoundCard(rig.p()));
  toneOn(rig.p(), 440);
  delayMs(rig.p(), 300);
  toneOff(rig.p());
  playSpeakerBits(rig.p(), std::vector<uint8_t>(16572, 0x55));
  // 16 572 bytes of samples last eight seconds.
  EXPECT_EQ(rig.fe.clockMs, 8300);
  EXPECT_FALSE(startRecording(rig.p(), "x.wav"));
}

}  // namespace
}  // namespace lp::test

namespace lp::test {
namespace {

TEST(AudioOutputTest, HeadlessDetectionFollowsTheAudioOutFile) {
  struct Case {
    bool audioOut;
    bool noSound;
    bool detected;
  };
  for (const Case c :
       {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(std::to_string(c.audioOut) + std::to_string(c.noSound));
    TempDir dir;
    PlatformOptions options;
    options.headless = true;
    options.keys = "";
    options.noSound = c.noSound;
    if (c.audioOut) options.audioOut = dir.path("out.wav");
    std::string error;
    {
      std::unique_ptr<Session> session = openSession(options, error);
      ASSERT_TRUE(session) << error;
      EXPECT_EQ(detectSoundCard(*session->platform), c.detected);
      // Tones reach the file even when recordings are not to be heard.
      toneOn(*session->platform, 1000);
      delayMs(*session->platform, 200);
      toneOff(*session->platform);
    }
    if (c.audioOut) {
      EXPECT_NEAR(soundingSpan(decodeBytes(dir.read("out.wav"))).lengthMs(), 200, 5);
    }
  }
}

TEST(AudioOutputTest, UncreatableAudioOutFileIsAnOptionsError) {
  PlatformOptions options;
  options.headless = true;
  options.keys = "";
  options.audioOut = "/nonexistent-folder/out.wav";
  std::string error;
  EXPECT_FALSE(openSession(options, error));
  EXPECT_EQ(error, "cannot create the audio file /nonexistent-folder/out.wav");
}

}  // namespace
}  // namespace lp::test
