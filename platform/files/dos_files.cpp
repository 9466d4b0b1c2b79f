// DOS file names on the host: drive letters, both separators, parts matched
// without regard to case, DOS masks and error codes; whole-file reads and writes.
#include "platform/files/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/files/dos_errors.h"
#include "platform/files/safe_write.h"
#include "platform/termination.h"
#include "platform/text/cp437.h"

namespace fs = std::filesystem;

namespace lp {

namespace {

using dos::kAccessDenied;
using dos::kFileNotFound;
using dos::kPathNotFound;
using dos::kReadError;
constexpr int kNotEnoughMemory = 8;
// The longest name one folder entry takes on the usual file systems, in bytes.
constexpr size_t kLongestHostName = 255;

[[noreturn]] void refuseTooLarge(std::string_view dosName) {
  Termination t;
  t.kind = Termination::Kind::RunTimeError;
  t.exitCode = kNotEnoughMemory;
  const std::string limit = std::to_string(kLargestLessonFileBytes >> 20) + " MB";
  t.message = "The file " + std::string(dosName) + " is larger than " + limit + ".";
  t.file = std::string(dosName);
  t.cause = "larger than " + limit + ", more than any lesson file holds";
  throw t;
}

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

bool hasWildcard(std::string_view s) {
  return s.find_first_of("*?") != std::string_view::npos;
}

// The directory a name is looked up from, and its parts in order.
struct ParsedName {
  fs::path base;  // empty: the current directory
  bool driveRoot = false;
  std::vector<std::string> parts;  // host (UTF-8) spelling of each part
};

std::vector<std::string> splitParts(std::string_view rest) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < rest.size()) {
    size_t j = i;
    while (j < rest.size() && !isSeparator(rest[j])) ++j;
    if (j > i) parts.push_back(cp437ToUtf8(rest.substr(i, j - i)));
    i = j + 1;
  }
  return parts;
}

fs::path driveBase(const DosFiles& files, char letter) {
  const auto it = files.drives.find(upper(letter));
  return it == files.drives.end() ? fs::path() : it->second;
}

bool existsAt(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p.empty() ? fs::path(".") : p, ec);
}

bool isDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p.empty() ? fs::path(".") : p, ec);
}

// One part beneath DIR: the exact spelling when it exists, else the first
// entry (in name order, so that runs repeat) that differs only in case.
std::optional<fs::path> matchPart(const fs::path& dir, const std::string& part) {
  if (part == "." || part == "..") return dir / part;
  const fs::path exact = dir / part;
  if (existsAt(exact)) return exact;
  // DOS reads "NAME." as NAME without an extension.
  std::string_view want = part;
  while (!want.empty() && want.back() == '.') want.remove_suffix(1);
  if (want.empty()) return std::nullopt;
  std::optional<std::string> found;
  std::error_code ec;
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (equalNoCase(name, want) && (!found || name < *found)) found = name;
  }
  if (!found) return std::nullopt;
  return dir / *found;
}

std::optional<fs::path> resolveParts(fs::path dir, const std::vector<std::string>& parts,
                                     size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const std::optional<fs::path> next = matchPart(dir, parts[i]);
    if (!next) return std::nullopt;
    dir = *next;
  }
  return dir;
}

ParsedName parseName(const DosFiles& files, std::string_view dosName, bool& leadingSeparator,
                     bool& hasDrive) {
  ParsedName parsed;
  std::string_view rest = dosName;
  hasDrive = rest.size() >= 2 && rest[1] == ':' &&
             ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'));
  char drive = 'C';
  if (hasDrive) {
    drive = upper(rest[0]);
    rest.remove_prefix(2);
  }
  leadingSeparator = !rest.empty() && isSeparator(rest[0]);
  if (hasDrive || leadingSeparator) {
    parsed.base = driveBase(files, drive);
    parsed.driveRoot = true;
  }
  parsed.parts = splitParts(rest);
  return parsed;
}

// A name beginning with a separator and no drive may be a host path already.
// Its first folder must exist as written (so that "\LESSON\X" of a lesson
// never wanders into the host's root by case); below it each part matches
// case-insensitively, as in a relative name.
std::optional<fs::path> hostAbsolute(const std::vector<std::string>& parts, size_t count) {
  if (count == 0) return std::nullopt;
  const fs::path first = fs::path("/") / parts[0];
  if (!existsAt(first)) return std::nullopt;
  return resolveParts(first, std::vector<std::string>(parts.begin() + 1, parts.end()), count - 1);
}

// Resolves the first COUNT parts (all when COUNT is npos); nothing when one is missing.
std::optional<fs::path> resolvePrefix(const DosFiles& files, std::string_view dosName, size_t count,
                                      size_t* partCount = nullptr,
                                      std::vector<std::string>* partsOut = nullptr) {
  bool leading = false;
  bool hasDrive = false;
  const ParsedName parsed = parseName(files, dosName, leading, hasDrive);
  const size_t n = std::min(count, parsed.parts.size());
  if (partCount != nullptr) *partCount = parsed.parts.size();
  if (partsOut != nullptr) *partsOut = parsed.parts;
  if (leading && !hasDrive) {
    if (std::optional<fs::path> host = hostAbsolute(parsed.parts, n)) return host;
  }
  return resolveParts(parsed.base, parsed.parts, n);
}

uint32_t packDosDateTime(time_t when) {
  struct tm local {};
  if (::localtime_r(&when, &local) == nullptr) return 0;
  const int year = std::clamp(local.tm_year + 1900 - 1980, 0, 127);
  const uint32_t date = static_cast<uint32_t>(year << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
  const uint32_t time =
      static_cast<uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
  return date << 16 | time;
}

// The error for a name that does not resolve: the file is missing, or a
// directory on the way to it is.
int missingError(const DosFiles& files, std::string_view dosName) {
  size_t parts = 0;
  resolvePrefix(files, dosName, 0, &parts);
  if (parts == 0) return kFileNotFound;
  return resolvePrefix(files, dosName, parts - 1) ? kFileNotFound : kPathNotFound;
}

}  // namespace

std::optional<fs::path> resolveExisting(const DosFiles& files, std::string_view dosName) {
  if (dosName.empty()) return std::nullopt;
  std::optional<fs::path> p = resolvePrefix(files, dosName, std::string_view::npos);
  if (p && p->empty()) p = fs::path(".");
  return p;
}

fs::path resolveForCreate(const DosFiles& files, std::string_view dosName) {
  // An existing file is rewritten under its own spelling, as DOS would, not
  // created a second time in another case.
  if (std::optional<fs::path> existing = resolveExisting(files, dosName)) return *existing;
  size_t count = 0;
  std::vector<std::string> parts;
  resolvePrefix(files, dosName, 0, &count, &parts);
  if (count == 0) return fs::path(cp437ToUtf8(dosName));
  bool leading = false;
  bool hasDrive = false;
  const ParsedName parsed = parseName(files, dosName, leading, hasDrive);
  std::optional<fs::path> dir;
  // A host directory is taken only when the name has one; "\NAME" alone is
  // the root of the current drive, never the host's root.
  if (leading && !hasDrive && count > 1) dir = hostAbsolute(parts, count - 1);
  if (!dir) dir = resolveParts(parsed.base, parts, count - 1);
  if (!dir) {
    fs::path written = parsed.base;
    for (size_t i = 0; i + 1 < count; ++i) written /= parts[i];
    dir = written;
  }
  return *dir / parts.back();
}

bool dosFileExists(const DosFiles& files, std::string_view dosName) {
  const DosNameParts split = splitDosName(dosName);
  if (hasWildcard(split.name) || hasWildcard(split.ext)) return !findFiles(files, dosName).empty();
  return resolveExisting(files, dosName).has_value();
}

namespace {

void noticeSlowAccess(const DosFiles& files) {
  if (files.beforeSlowAccess) files.beforeSlowAccess();
}

FileStamp stampOf(const struct stat& info) {
  return FileStamp{static_cast<uint64_t>(info.st_size),
                   static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                   static_cast<uint64_t>(info.st_ino)};
}

}  // namespace

std::optional<FileStamp> fileStamp(const DosFiles& files, std::string_view dosName) {
  const std::optional<fs::path> path = resolveExisting(files, dosName);
  struct stat info {};
  if (!path || ::stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return stampOf(info);
}

bool dosIsDirectory(const DosFiles& files, std::string_view dosName) {
  const std::optional<fs::path> path = resolveExisting(files, dosName);
  return path && isDirectory(*path);
}

FileBytes readWholeFile(const DosFiles& files, std::string_view dosName) {
  noticeSlowAccess(files);
  const std::optional<fs::path> path = resolveExisting(files, dosName);
  if (!path) {
    FileBytes result;
    result.dosError = missingError(files, dosName);
    return result;
  }
  // Opened without blocking and checked after opening: directories, and
  // devices or pipes that could block the player, are not files to read.
  return readOpenedFile(::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), dosName);
}

FileBytes readOpenedFile(int fd, std::string_view dosName) {
  FileBytes result;
  if (fd < 0) {
    result.dosError = dos::errorOf(errno, kAccessDenied);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    result.dosError = kAccessDenied;
    return result;
  }
  result.stamp = stampOf(info);
  // Checked before reading, and again as it is read, for a file that grows meanwhile.
  bool tooLarge = static_cast<uint64_t>(info.st_size) > kLargestLessonFileBytes;
  if (!tooLarge) result.bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t buffer[65536];
  while (!tooLarge) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.bytes.clear();
      result.dosError = kReadError;
      break;
    }
    if (n == 0) break;
    result.bytes.insert(result.bytes.end(), buffer, buffer + n);
    tooLarge = result.bytes.size() > kLargestLessonFileBytes;
  }
  ::close(fd);
  if (tooLarge) refuseTooLarge(dosName);
  return result;
}

int writeWholeFile(const DosFiles& files, std::string_view dosName,
                   std::span<const uint8_t> bytes) {
  noticeSlowAccess(files);
  if (dosName.empty()) return kFileNotFound;
  const fs::path path = resolveForCreate(files, dosName);
  if (isDirectory(path)) return kAccessDenied;
  return writeFileInPlace(path, bytes);
}

int replaceFileAtomically(const DosFiles& files, std::string_view dosName,
                          std::span<const uint8_t> bytes) {
  noticeSlowAccess(files);
  if (dosName.empty()) return kFileNotFound;
  const fs::path target = resolveForCreate(files, dosName);
  if (isDirectory(target)) return kAccessDenied;
  return replaceFileWhole(target, bytes);
}

int appendToFile(const DosFiles& files, std::string_view dosName, std::span<const uint8_t> bytes) {
  noticeSlowAccess(files);
  if (dosName.empty()) return kFileNotFound;
  const fs::path path = resolveForCreate(files, dosName);
  if (isDirectory(path)) return kAccessDenied;
  return appendWhole(path, bytes);
}

bool isRegularFile(const DosFiles& files, std::string_view dosName) {
  const std::optional<fs::path> path = resolveExisting(files, dosName);
  struct stat info {};
  return path && ::lstat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool createEmptyFile(const DosFiles& files, std::string_view dosName) {
  return writeWholeFile(files, dosName, {}) == 0;
}

bool canCreateFile(const DosFiles& files, std::string_view dosName) {
  if (dosName.empty()) return false;
  const fs::path path = resolveForCreate(files, dosName);
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == ".." || name.size() > kLongestHostName) return false;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 || errno != ENOENT) return false;
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool removeFile(const DosFiles& files, std::string_view dosName) {
  const std::optional<fs::path> path = resolveExisting(files, dosName);
  if (!path || isDirectory(*path)) return false;
  return ::unlink(path->c_str()) == 0;
}

bool matchesDosMask(std::string_view name, std::string_view mask) {
  // Name and extension are matched on their own, as in the 8.3 directory:
  // "*" fills the rest of its part, "?" takes one character or none at the end.
  const auto splitAtDot = [](std::string_view s) {
    const size_t dot = s.rfind('.');
    if (dot == std::string_view::npos) return std::pair{s, std::string_view()};
    return std::pair{s.substr(0, dot), s.substr(dot + 1)};
  };
  const auto matchPartMask = [](std::string_view part, std::string_view m) {
    size_t i = 0;
    for (char c : m) {
      if (c == '*') return true;
      if (c == '?') {
        if (i < part.size()) ++i;
        continue;
      }
      if (i >= part.size() || upper(part[i]) != upper(c)) return false;
      ++i;
    }
    return i == part.size();
  };
  if (name == "." || name == "..") return mask == "*.*" || mask == "*";
  const auto [nameBase, nameExt] = splitAtDot(name);
  const auto [maskBase, maskExt] = splitAtDot(mask);
  return matchPartMask(nameBase, maskBase) && matchPartMask(nameExt, maskExt);
}

std::vector<DirEntry> findFiles(const DosFiles& files, std::string_view dosMask) {
  noticeSlowAccess(files);
  std::vector<DirEntry> entries;
  const DosNameParts split = splitDosName(dosMask);
  std::string mask = split.name + split.ext;
  if (mask.empty()) mask = "*.*";
  fs::path dir(".");
  if (!split.dir.empty()) {
    const std::optional<fs::path> found = resolveExisting(files, split.dir);
    if (!found || !isDirectory(*found)) return entries;
    dir = *found;
  }
  // A drive's root (the current directory when drive C is not mapped) has no parent entry.
  bool root = false;
  {
    bool leading = false;
    bool hasDrive = false;
    parseName(files, split.dir, leading, hasDrive);
    const fs::path base = driveBase(files, hasDrive ? split.dir[0] : 'C');
    std::error_code ec;
    root = fs::equivalent(dir, base.empty() ? fs::path(".") : base, ec) ||
           fs::equivalent(dir, fs::path("/"), ec);
  }
  const std::string hostMask = cp437ToUtf8(mask);
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    DirEntry e;
    e.name = it->path().filename().string();
    if (!matchesDosMask(e.name, hostMask)) continue;
    std::error_code statError;
    e.directory = it->is_directory(statError);
    if (!e.directory) {
      const uintmax_t size = it->file_size(statError);
      e.size = statError ? 0 : static_cast<uint64_t>(size);
    }
    struct stat info {};
    if (::stat(it->path().c_str(), &info) == 0) {
      e.dosDateTime = packDosDateTime(info.st_mtime);
      e.readOnly = (info.st_mode & 0222) == 0;  // nobody may write it
    }
    entries.push_back(std::move(e));
  }
  // The parent entry, as a DOS directory search returns it outside a root.
  if (!root && matchesDosMask("..", hostMask)) {
    DirEntry parent;
    parent.name = "..";
    parent.directory = true;
    entries.push_back(parent);
  }
  // Name order rather than the host's directory order, so that runs repeat.
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

DosNameParts splitDosName(std::string_view dosName) {
  DosNameParts parts;
  size_t nameStart = 0;
  for (size_t i = 0; i < dosName.size(); ++i) {
    if (isSeparator(dosName[i])) nameStart = i + 1;
  }
  if (nameStart == 0 && dosName.size() >= 2 && dosName[1] == ':') nameStart = 2;
  parts.dir = std::string(dosName.substr(0, nameStart));
  const std::string_view rest = dosName.substr(nameStart);
  const size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) {
    parts.name = std::string(rest);
  } else {
    parts.name = std::string(rest.substr(0, dot));
    parts.ext = std::string(rest.substr(dot));
  }
  return parts;
}

fs::path defaultStateFolder() {
  // The base directory specification ignores a relative value.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return fs::path(state) / "lessonplay";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return fs::path(home) / ".local" / "state" / "lessonplay";
  }
  return {};
}

namespace {

// The lesson's folder as one file name: its absolute path, the separators
// turned into "-" ("/usr/share/lessonplay/demo" is "usr-share-lessonplay-demo").
std::string folderKey(const fs::path& folder) {
  std::string key;
  for (const char c : folder.string()) {
    if (c == '/') {
      if (!key.empty() && key.back() != '-') key += '-';
    } else {
      key += c;
    }
  }
  while (!key.empty() && key.back() == '-') key.pop_back();
  return key.empty() ? "root" : key;
}

}  // namespace

std::string ownFileName(const DosFiles& files, std::string_view dosName, bool forWriting) {
  const std::string asGiven(dosName);
  if (files.stateFolder.empty() || dosName.empty()) return asGiven;
  const fs::path target = resolveForCreate(files, dosName);
  std::error_code ec;
  fs::path folder =
      fs::absolute(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec);
  if (ec) return asGiven;
  folder = fs::weakly_canonical(folder, ec);
  if (ec || !isDirectory(folder)) return asGiven;  // a missing folder keeps its own message
  const fs::path kept = files.stateFolder / folderKey(folder) / target.filename();
  const std::string keptName = utf8ToCp437(kept.string());
  if (existsAt(kept)) return keptName;
  if (::access(folder.c_str(), W_OK) == 0) return asGiven;
  if (!forWriting) return asGiven;
  fs::create_directories(kept.parent_path(), ec);
  return ec ? asGiven : keptName;
}

}  // namespace lp
