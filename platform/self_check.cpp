// The program file's trailer: reading it back at start-up and writing it
// after the link.
#include "platform/self_check.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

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

// The file mapped read-only for the length of a check. The running program's
// own file cannot be cut short meanwhile (the system refuses to write to it).
class MappedFile {
 public:
  explicit MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
      regular_ = true;
      size_ = static_cast<size_t>(info.st_size);
      // Populated at once: one call instead of a page fault every few pages.
      void* at = size_ == 0 ? MAP_FAILED
                            : ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (at != MAP_FAILED) data_ = static_cast<const uint8_t*>(at);
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (data_ != nullptr) ::munmap(const_cast<uint8_t*>(data_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool regular() const { return regular_; }
  // Empty also when a non-empty file could not be mapped.
  std::span<const uint8_t> bytes() const {
    return data_ != nullptr ? std::span(data_, size_) : std::span<const uint8_t>();
  }
  size_t size() const { return size_; }

 private:
  bool regular_ = false;
  size_t size_ = 0;
  const uint8_t* data_ = nullptr;
};

}  // namespace

uint64_t programFileHash(std::span<const uint8_t> bytes) {
  return XXH3_64bits(bytes.data(), bytes.size());
}

SelfCheck checkProgramFile(const std::string& path) {
  const MappedFile file(path);
  if (!file.regular()) return SelfCheck::Unreadable;
  if (file.size() < kStampTrailerBytes) return SelfCheck::Modified;
  const std::span<const uint8_t> bytes = file.bytes();
  if (bytes.empty()) return SelfCheck::Unreadable;
  if (!hasTrailer(bytes, kStampMagic)) return SelfCheck::Modified;
  const size_t body = bytes.size() - kStampTrailerBytes;
  const uint64_t stored = loadLittleEndian(bytes.data() + body + kStampMagic.size());
  return programFileHash(bytes.first(body)) == stored ? SelfCheck::Ok : SelfCheck::Modified;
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
