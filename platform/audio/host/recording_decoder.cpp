// Decoding recordings with libsndfile, reading from memory through its
// virtual I/O so that the bytes read are bounded by the bytes there (in the
// devices module).
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/devices/device_module.h"

namespace lp {

namespace {

constexpr size_t kMaxSamples = static_cast<size_t>(kAudioRateHz) * 600;
constexpr sf_count_t kBlockFrames = 4096;

struct MemoryFile {
  std::span<const uint8_t> bytes;
  sf_count_t pos = 0;
};

sf_count_t memLength(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(m->bytes.size());
  sf_count_t to = offset;
  if (whence == SEEK_CUR) to = m->pos + offset;
  if (whence == SEEK_END) to = size + offset;
  m->pos = std::clamp<sf_count_t>(to, 0, size);
  return m->pos;
}

sf_count_t memRead(void* out, sf_count_t count, void* user) {
  auto* m = static_cast<MemoryFile*>(user);
  const auto size = static_cast<sf_count_t>(m->bytes.size());
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - m->pos);
  if (n > 0) std::memcpy(out, m->bytes.data() + m->pos, static_cast<size_t>(n));
  m->pos += n;
  return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) {
  return 0;
}

sf_count_t memTell(void* user) {
  return static_cast<MemoryFile*>(user)->pos;
}

}  // namespace

std::optional<Samples> decodeWithSndfile(std::span<const uint8_t> fileBytes) {
  MemoryFile memory{fileBytes, 0};
  SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &memory);
  if (sf == nullptr) return std::nullopt;
  if (info.channels <= 0 || info.samplerate <= 0) {
    sf_close(sf);
    return std::nullopt;
  }
  const auto channels = static_cast<size_t>(info.channels);
  // Linear interpolation from the file's rate to the generators' rate.
  const double step = static_cast<double>(info.samplerate) / kAudioRateHz;
  Samples out;
  std::vector<float> block(static_cast<size_t>(kBlockFrames) * channels);
  std::vector<float> mono;  // the file's frames, mixed down
  double pos = 0.0;         // in the file's frames, counted from mono's first
  bool done = false;
  while (!done && out.size() < kMaxSamples) {
    const sf_count_t got = sf_readf_float(sf, block.data(), kBlockFrames);
    if (got <= 0) done = true;
    for (size_t f = 0; f < static_cast<size_t>(std::max<sf_count_t>(got, 0)); ++f) {
      float sum = 0.0f;
      for (size_t c = 0; c < channels; ++c) sum += block[f * channels + c];
      mono.push_back(sum / static_cast<float>(channels));
    }
    // Everything whose right neighbour is there (all of it at the end).
    while (out.size() < kMaxSamples) {
      const auto i = static_cast<size_t>(pos);
      if (i >= mono.size() || (!done && i + 1 >= mono.size())) break;
      const float a = mono[i];
      const float b = i + 1 < mono.size() ? mono[i + 1] : a;
      const auto t = static_cast<float>(pos - static_cast<double>(i));
      const float v = a + (b - a) * t;
      out.push_back(std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f);
      pos += step;
    }
    const size_t used = std::min(static_cast<size_t>(pos), mono.size() > 0 ? mono.size() - 1 : 0);
    mono.erase(mono.begin(), mono.begin() + static_cast<std::ptrdiff_t>(used));
    pos -= static_cast<double>(used);
  }
  sf_close(sf);
  return out;
}

}  // namespace lp
