// The program file's trailer: reading it back at start-up and writing it
// after the link.
#include "platform/self_check.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <bit>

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

bool hasTrailer(std::span<const uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= kStampTrailerBytes &&
         std::memcmp(bytes.data() + bytes.size() - kStampTrailerBytes, magic.data(),
                     magic.size()) == 0;
}

struct Range {
  size_t from = 0;
  size_t length = 0;
};

// Adds LENGTH bytes of the file FD from FROM to STATE through a small mapped
// window, so that the check neither copies the program nor keeps it all
// resident. The running program's own file cannot be cut short meanwhile
// (the system refuses to write to it).
bool hashMapped(int fd, Range range, XXH3_state_t* state) {
  constexpr size_t kWindowBytes = size_t{1} << 18;  // a multiple of any page size
  const size_t end = range.from + range.length;
  for (size_t at = range.from - range.from % kWindowBytes; at < end; at += kWindowBytes) {
    const size_t length = std::min(kWindowBytes, end - at);
    void* window =
        ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, static_cast<off_t>(at));
    if (window == MAP_FAILED) return false;
    const size_t skip = at < range.from ? range.from - at : 0;
    const XXH_errorcode added =
        XXH3_64bits_update(state, static_cast<const uint8_t*>(window) + skip, length - skip);
    ::munmap(window, length);
    if (added != XXH_OK) return false;
  }
  return true;
}

bool inside(uint64_t from, uint64_t length, size_t body) {
  return from <= body && length <= body - from;
}

// What the system's loader reads of a program: its ELF header, its program
// headers and the bytes of each loadable segment. Nothing when the first
// BODY bytes of FD are no 64-bit ELF file of this machine's byte order with
// all of those inside them. Debugging information and the section table are
// not among them: they are most of a program built with debugging
// information, and none of it runs.
std::optional<std::vector<Range>> loadedParts(int fd, size_t body) {
  Elf64_Ehdr header{};
  if (body < sizeof header ||
      ::pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
    return std::nullopt;
  }
  constexpr unsigned char kOwnByteOrder =
      std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_ident[EI_DATA] != kOwnByteOrder || header.e_phentsize != sizeof(Elf64_Phdr) ||
      header.e_phnum == 0 || header.e_phnum >= PN_XNUM) {
    return std::nullopt;
  }
  const size_t tableBytes = size_t{header.e_phnum} * sizeof(Elf64_Phdr);
  if (!inside(header.e_phoff, tableBytes, body)) return std::nullopt;
  std::vector<Elf64_Phdr> table(header.e_phnum);
  if (::pread(fd, table.data(), tableBytes, static_cast<off_t>(header.e_phoff)) !=
      static_cast<ssize_t>(tableBytes)) {
    return std::nullopt;
  }
  std::vector<Range> parts = {{0, sizeof header},
                              {static_cast<size_t>(header.e_phoff), tableBytes}};
  for (const Elf64_Phdr& segment : table) {
    if (segment.p_type != PT_LOAD) continue;
    if (!inside(segment.p_offset, segment.p_filesz, body)) return std::nullopt;
    parts.push_back({static_cast<size_t>(segment.p_offset), static_cast<size_t>(segment.p_filesz)});
  }
  return parts;
}

// The digest the trailer holds: of the loaded parts of a program, or of every
// byte before the trailer of any other file.
std::optional<uint64_t> programDigest(int fd, size_t body) {
  std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(),
                                                                 &XXH3_freeState);
  if (!state || XXH3_64bits_reset(state.get()) != XXH_OK) return std::nullopt;
  const std::vector<Range> parts = loadedParts(fd, body).value_or(std::vector<Range>{{0, body}});
  for (const Range& part : parts) {
    if (!hashMapped(fd, part, state.get())) return std::nullopt;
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
  const std::optional<uint64_t> hash = programDigest(fd, body);
  if (!hash) return SelfCheck::Unreadable;
  return *hash == loadLittleEndian(trailer + kStampMagic.size()) ? SelfCheck::Ok
                                                                 : SelfCheck::Modified;
}

std::string stampProgramFile(const std::string& path) {
  bool restamp = false;
  size_t body = 0;
  uint64_t h = 0;
  {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "cannot open " + path;
    const std::unique_ptr<const int, void (*)(const int*)> closer(
        &fd, [](const int* f) { ::close(*f); });
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return "cannot read " + path;
    const auto size = static_cast<size_t>(info.st_size);
    uint8_t last[kStampTrailerBytes];
    restamp = size >= kStampTrailerBytes &&
              ::pread(fd, last, sizeof last, static_cast<off_t>(size - kStampTrailerBytes)) ==
                  static_cast<ssize_t>(sizeof last) &&
              hasTrailer(last, kStampFamily);
    body = restamp ? size - kStampTrailerBytes : size;
    const std::optional<uint64_t> digest = programDigest(fd, body);
    if (!digest) return "cannot read " + path;
    h = *digest;
  }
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
