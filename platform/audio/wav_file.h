// The --audio-out file: 16-bit mono PCM WAV at the generators' rate. The
// header is brought up to date after every block, so the file stays
// readable however the program ends.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace lp {

class WavFile {
 public:
  // Nothing when PATH cannot be created.
  static std::unique_ptr<WavFile> create(const std::string& path, int rateHz);
  ~WavFile();
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  void append(std::span<const float> samples);

 private:
  WavFile(std::FILE* file, int rateHz) : file_(file), rateHz_(rateHz) {}
  void writeHeader();

  std::FILE* file_;
  int rateHz_;
  uint64_t sampleCount_ = 0;
};

}  // namespace lp
