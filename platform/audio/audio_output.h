// Where the sound kit's sounds go: the audio device, the --audio-out file,
// or both. Every change is stamped with the program's clock, so a file sink
// renders exactly the durations the program asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace lp {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Something is listening: recordings may be played.
  virtual bool canPlayRecordings() const = 0;

  // The PC speaker: a square wave, silence, or one-bit samples.
  virtual void speakerTone(int freqHz, int64_t atMs) = 0;
  virtual void speakerSilent(int64_t atMs) = 0;
  virtual void speakerBits(std::shared_ptr<const std::vector<uint8_t>> bytes, int64_t atMs) = 0;

  // A digitized recording given as the bytes of its file (.wav or .voc):
  // its length in milliseconds once started, nothing when it cannot be decoded.
  virtual std::optional<int64_t> startRecording(std::span<const uint8_t> fileBytes,
                                                int64_t atMs) = 0;
  virtual void stopRecording(int64_t atMs) = 0;

  // The program's clock has reached atMs: a file sink renders up to it.
  virtual void advanceTo(int64_t atMs) = 0;
};

}  // namespace lp
