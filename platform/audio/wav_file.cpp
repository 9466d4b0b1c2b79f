// Writing the --audio-out WAV file.
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace lp {

namespace {

// The 44 bytes are what writeHeader lays down: 12 for RIFF and WAVE, 24 for the format chunk, 8
// for the data tag and size.
constexpr uint32_t kHeaderBytes = 44;
// The RIFF sizes are 32-bit: a longer run keeps its first four gigabytes.
constexpr uint64_t kMaxSamples = (0xFFFFFFFFull - kHeaderBytes) / 2;

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::unique_ptr<WavFile> WavFile::create(const std::string& path, int rateHz) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return nullptr;
  std::unique_ptr<WavFile> wav(new WavFile(file, rateHz));
  // Written now with a count of zero, so the first samples land after the header and a run without
  // sound still leaves a complete file.
  wav->writeHeader();
  return wav;
}

WavFile::~WavFile() {
  writeHeader();
  std::fclose(file_);
}

// Rewrites the whole header from sampleCount_, then returns to the end of the file, where the next
// append must write.
void WavFile::writeHeader() {
  // Fits 32 bits because append holds sampleCount_ to kMaxSamples.
  const auto dataBytes = static_cast<uint32_t>(sampleCount_ * 2);
  const auto rate = static_cast<uint32_t>(rateHz_);
  std::vector<uint8_t> h;
  putTag(h, "RIFF");
  // The RIFF size leaves out its own tag and size field: 100 samples give 36 + 200 = 236.
  put32(h, kHeaderBytes - 8 + dataBytes);
  putTag(h, "WAVE");
  putTag(h, "fmt ");
  put32(h, 16);
  put16(h, 1);  // PCM
  put16(h, 1);  // mono
  put32(h, rate);
  put32(h, rate * 2);
  put16(h, 2);
  put16(h, 16);
  putTag(h, "data");
  put32(h, dataBytes);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h.data(), 1, h.size(), file_);
  std::fseek(file_, 0, SEEK_END);
  std::fflush(file_);
}

void WavFile::append(std::span<const float> samples) {
  // Once the file is full the room is 0 and further samples are dropped.
  const size_t room = static_cast<size_t>(kMaxSamples - std::min(sampleCount_, kMaxSamples));
  samples = samples.first(std::min(samples.size(), room));
  if (samples.empty()) return;
  std::vector<uint8_t> bytes;
  bytes.reserve(samples.size() * 2);
  for (float s : samples) {
    // Clamped before scaling so the result fits 16 bits: 0.5 becomes 16384, -1 becomes -32767.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    put16(bytes, static_cast<uint16_t>(v));
  }
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  sampleCount_ += samples.size();
  writeHeader();
}

}  // namespace lp
