// The program file's trailer: reading it back at start-up and writing it
// after the link.
#include "platform/self_check.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace lp {
namespace {

constexpr uint64_t kHashSeed = 0xCBF29CE484222325ULL;
constexpr uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ULL;  // odd, so multiplying is a bijection

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

uint64_t loadLittleEndian(const uint8_t* p, size_t n) {
  uint64_t w = 0;
  for (size_t i = 0; i < n; ++i) w |= static_cast<uint64_t>(p[i]) << (8 * i);
  return w;
}

// The whole file in one sequential read; nothing when it cannot be read.
std::optional<std::vector<uint8_t>> readAll(std::FILE* f) {
  struct stat info {};
  if (fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // The size is only a hint: the file may change while it is read.
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size) + 1);
  size_t used = 0;
  for (;;) {
    size_t got = std::fread(bytes.data() + used, 1, bytes.size() - used, f);
    used += got;
    if (used < bytes.size()) break;
    bytes.resize(bytes.size() * 2);
  }
  if (std::ferror(f)) return std::nullopt;
  bytes.resize(used);
  return bytes;
}

bool hasTrailer(std::span<const uint8_t> bytes) {
  return bytes.size() >= kStampTrailerBytes &&
         std::memcmp(bytes.data() + bytes.size() - kStampTrailerBytes, kStampMagic.data(),
                     kStampMagic.size()) == 0;
}

// The hash taken piece by piece: every piece but the last a whole number of words.
class WordHasher {
 public:
  void addWords(std::span<const uint8_t> bytes) {
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) step(loadLittleEndian(bytes.data() + i, 8));
    if (i < bytes.size()) step(loadLittleEndian(bytes.data() + i, bytes.size() - i));
    count_ += bytes.size();
  }
  uint64_t finish() const {
    // The length tells apart files that differ only by zero bytes in the last word.
    uint64_t h = h_ ^ count_;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return h;
  }

 private:
  void step(uint64_t word) { h_ = std::rotl(h_ ^ word, 27) * kHashMultiplier; }

  uint64_t h_ = kHashSeed;
  uint64_t count_ = 0;
};

}  // namespace

uint64_t programFileHash(std::span<const uint8_t> bytes) {
  WordHasher hasher;
  hasher.addWords(bytes);
  return hasher.finish();
}

// One sequential read through a small buffer: no copy of the whole program
// is made, which on a large program costs more than the hash itself.
SelfCheck checkProgramFile(const std::string& path) {
  FilePtr f(std::fopen(path.c_str(), "rb"));
  if (!f) return SelfCheck::Unreadable;
  struct stat info {};
  if (fstat(fileno(f.get()), &info) != 0 || !S_ISREG(info.st_mode)) return SelfCheck::Unreadable;
  const auto size = static_cast<uint64_t>(info.st_size);
  if (size < kStampTrailerBytes) return SelfCheck::Modified;

  constexpr size_t kChunkBytes = 1 << 16;  // a whole number of words
  std::vector<uint8_t> chunk(kChunkBytes);
  WordHasher hasher;
  uint64_t left = size - kStampTrailerBytes;
  while (left > 0) {
    const size_t want = left < kChunkBytes ? static_cast<size_t>(left) : kChunkBytes;
    if (std::fread(chunk.data(), 1, want, f.get()) != want) return SelfCheck::Unreadable;
    hasher.addWords(std::span(chunk.data(), want));
    left -= want;
  }
  uint8_t trailer[kStampTrailerBytes];
  if (std::fread(trailer, 1, sizeof trailer, f.get()) != sizeof trailer) {
    return SelfCheck::Unreadable;
  }
  // A file that grew while it was read no longer ends in this trailer.
  if (std::fgetc(f.get()) != EOF) return SelfCheck::Modified;
  if (!hasTrailer(trailer)) return SelfCheck::Modified;
  const uint64_t stored = loadLittleEndian(trailer + kStampMagic.size(), 8);
  return hasher.finish() == stored ? SelfCheck::Ok : SelfCheck::Modified;
}

std::string stampProgramFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) return "cannot open " + path;
    auto read = readAll(f.get());
    if (!read) return "cannot read " + path;
    bytes = std::move(*read);
  }
  bool restamp = hasTrailer(bytes);
  size_t body = restamp ? bytes.size() - kStampTrailerBytes : bytes.size();
  uint64_t h = programFileHash(std::span(bytes.data(), body));
  uint8_t trailer[kStampTrailerBytes];
  std::memcpy(trailer, kStampMagic.data(), kStampMagic.size());
  for (size_t i = 0; i < 8; ++i)
    trailer[kStampMagic.size() + i] = static_cast<uint8_t>(h >> (8 * i));

  // Rewriting in place (never truncating or replacing the file) keeps its
  // permissions, and a stamped file keeps its size when stamped again.
  FilePtr f(std::fopen(path.c_str(), restamp ? "r+b" : "ab"));
  if (!f) return "cannot write " + path;
  if (restamp && std::fseek(f.get(), static_cast<long>(body), SEEK_SET) != 0) {
    return "cannot seek in " + path;
  }
  if (std::fwrite(trailer, 1, sizeof trailer, f.get()) != sizeof trailer) {
    return "cannot write " + path;
  }
  if (std::fclose(f.release()) != 0) return "cannot write " + path;
  return {};
}

}  // namespace lp
