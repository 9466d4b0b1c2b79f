// The program file's trailer: reading it back at start-up and writing it
// after the link.
#include "platform/self_check.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace lp {
namespace {

// Any version of the trailer, so that stamping replaces an older one.
constexpr std::string_view kStampFamily = "LPSTAMP";

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

uint64_t loadLittleEndian(const uint8_t* p) {
  uint64_t w = 0;
  for (size_t i = 0; i < 8; ++i) w |= static_cast<uint64_t>(p[i]) << (8 * i);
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

bool hasTrailer(std::span<const uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= kStampTrailerBytes &&
         std::memcmp(bytes.data() + bytes.size() - kStampTrailerBytes, magic.data(),
                     magic.size()) == 0;
}

// Hashes the first BODY bytes of the file FD through a small mapped window,
// so that the check neither copies the program nor keeps it all resident.
// The running program's own file cannot be cut short meanwhile (the system
// refuses to write to it).
std::optional<uint64_t> hashMapped(int fd, size_t body) {
  constexpr size_t kWindowBytes = size_t{1} << 18;  // a multiple of any page size
  std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(),
                                                                 &XXH3_freeState);
  if (!state || XXH3_64bits_reset(state.get()) != XXH_OK) return std::nullopt;
  for (size_t at = 0; at < body; at += kWindowBytes) {
    const size_t length = std::min(kWindowBytes, body - at);
    void* window =
        ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, static_cast<off_t>(at));
    if (window == MAP_FAILED) return std::nullopt;
    const XXH_errorcode added = XXH3_64bits_update(state.get(), window, length);
    ::munmap(window, length);
    if (added != XXH_OK) return std::nullopt;
  }
  return XXH3_64bits_digest(state.get());
}

}  // namespace

uint64_t programFileHash(std::span<const uint8_t> bytes) {
  return XXH3_64bits(bytes.data(), bytes.size());
}

SelfCheck checkProgramFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SelfCheck::Unreadable;
  const std::unique_ptr<const int, void (*)(const int*)> closer(&fd,
                                                                [](const int* f) { ::close(*f); });
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return SelfCheck::Unreadable;
  const auto size = static_cast<size_t>(info.st_size);
  if (size < kStampTrailerBytes) return SelfCheck::Modified;
  uint8_t trailer[kStampTrailerBytes];
  const size_t body = size - kStampTrailerBytes;
  if (::pread(fd, trailer, sizeof trailer, static_cast<off_t>(body)) !=
      static_cast<ssize_t>(sizeof trailer)) {
    return SelfCheck::Unreadable;
  }
  if (!hasTrailer(trailer, kStampMagic)) return SelfCheck::Modified;
  const std::optional<uint64_t> hash = hashMapped(fd, body);
  if (!hash) return SelfCheck::Unreadable;
  return *hash == loadLittleEndian(trailer + kStampMagic.size()) ? SelfCheck::Ok
                                                                 : SelfCheck::Modified;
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
  bool restamp = hasTrailer(bytes, kStampFamily);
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
