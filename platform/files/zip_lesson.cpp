// A lesson disk packed as a zip, read through minizip from memory.
#include "platform/files/zip_lesson.h"

#if LP_HAS_MINIZIP
#include <unzip.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/files/dos_errors.h"
#include "platform/text/cp437.h"

namespace fs = std::filesystem;

namespace lp {

namespace {

// Used by the reader of builds with minizip only.
// The general-purpose flags: bit 0 an encrypted entry, bit 11 a name in UTF-8.
[[maybe_unused]] constexpr unsigned long kEncrypted = 1u << 0;
[[maybe_unused]] constexpr unsigned long kUtf8Name = 1u << 11;
// The two packing methods load accepts; a file entry packed in any other way fails the whole zip,
// not just that entry.
[[maybe_unused]] constexpr unsigned long kStored = 0;
[[maybe_unused]] constexpr unsigned long kDeflated = 8;
// No lesson file has a name anywhere near this long.
[[maybe_unused]] constexpr size_t kLongestEntryName = 1024;
// open and unpack check their size limits after each chunk, so either can hold up to this much
// more than its limit before it stops.
constexpr size_t kChunkBytes = 65536;

[[maybe_unused]] const char* const kNotAZip = "not a zip file, or damaged or cut short";

// The entry name as parts beneath the top of the zip, "\" taken as "/"; nothing
// for a name that leads out of it (a "..", a root, a drive) or names nothing.
std::optional<std::vector<std::string>> innerParts(const std::string& name) {
  // A NUL inside the name would end it early wherever it is used as a C string, so such a name is
  // refused whole.
  if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
  std::string slashed = name;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  if (slashed.front() == '/' || (slashed.size() >= 2 && slashed[1] == ':')) return std::nullopt;
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs once more when start equals the size, which gives an empty last part. Empty parts and "."
  // are dropped, so "A//.\B/" gives "A" and "B", and a folder's trailing slash leaves no trace.
  while (start <= slashed.size()) {
    size_t end = slashed.find('/', start);
    if (end == std::string::npos) end = slashed.size();
    const std::string part = slashed.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

// Changes the ASCII letters only. Bytes above 127 stay as they are, so UTF-8 names remain valid,
// but names differing only in the case of an accented letter count as two.
std::string upperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The first COUNT parts joined by "/", as the keys of entries_ are spelled: "A", "B", "C" with a
// count of 2 gives "A/B". COUNT may not exceed the number of parts.
std::string joinedParts(const std::vector<std::string>& parts, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out += '/';
    out += parts[i];
  }
  return out;
}

}  // namespace

bool namesZipFile(std::string_view arg) {
  if (arg.size() < 4) return false;
  std::string ext(arg.substr(arg.size() - 4));
  // tolower is undefined for negative values other than EOF, hence the cast for characters above
  // 127.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".zip";
}

#if LP_HAS_MINIZIP
// The zip's bytes, and minizip reading them as a file.
struct ZipLesson::Source {
  std::vector<uint8_t> bytes;
  uint64_t pos = 0;
  unzFile zip = nullptr;

  // Runs before the members are destroyed, so the bytes are still there while minizip closes.
  ~Source() {
    if (zip != nullptr) unzClose(zip);
  }

  // The stream handed to minizip is the Source itself (opaque, set in openZip). The name is
  // ignored and opening for writing is refused.
  static voidpf openFile(voidpf opaque, const void*, int mode) {
    return (mode & ZLIB_FILEFUNC_MODE_WRITE) != 0 ? nullptr : opaque;
  }
  static uLong readFile(voidpf, voidpf stream, void* buf, uLong size) {
    Source& s = *static_cast<Source*>(stream);
    // Nothing is left at or past the end, and the test keeps the unsigned subtraction from
    // wrapping. A read there returns 0 bytes.
    const uint64_t left = s.pos < s.bytes.size() ? s.bytes.size() - s.pos : 0;
    const auto n = static_cast<size_t>(std::min<uint64_t>(size, left));
    if (n > 0) std::memcpy(buf, s.bytes.data() + s.pos, n);
    s.pos += n;
    return static_cast<uLong>(n);
  }
  static uLong writeFile(voidpf, voidpf, const void*, uLong) { return 0; }
  static ZPOS64_T tellFile(voidpf, voidpf stream) { return static_cast<Source*>(stream)->pos; }
  static long seekFile(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    Source& s = *static_cast<Source*>(stream);
    uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = s.pos;
    if (origin == ZLIB_FILEFUNC_SEEK_END) base = s.bytes.size();
    // Compared by subtraction so that base + offset cannot overflow. With 100 bytes and an offset
    // of 30, a base of 70 is allowed and lands on the end, while a base of 80 is refused and
    // leaves pos as it was.
    if (offset > s.bytes.size() || base > s.bytes.size() - offset) return -1;
    s.pos = base + offset;
    return 0;
  }
  static int closeFile(voidpf, voidpf) { return 0; }
  static int errorFile(voidpf, voidpf) { return 0; }

  bool openZip() {
    zlib_filefunc64_def io{};
    io.zopen64_file = openFile;
    io.zread_file = readFile;
    io.zwrite_file = writeFile;
    io.ztell64_file = tellFile;
    io.zseek64_file = seekFile;
    io.zclose_file = closeFile;
    io.zerror_file = errorFile;
    // minizip keeps this pointer for as long as the zip is open, so the Source must not move and
    // its bytes must not change; ZipLesson holds it on the heap for that.
    io.opaque = this;
    zip = unzOpen2_64("", &io);
    return zip != nullptr;
  }
};

#else
// A build without minizip (the web build) holds the bytes and reads no zip.
struct ZipLesson::Source {
  std::vector<uint8_t> bytes;
};
#endif

// Defined here because Source must be a complete type where source_ is destroyed.
ZipLesson::~ZipLesson() = default;

std::unique_ptr<ZipLesson> ZipLesson::open(const fs::path& path, std::string& error) {
  std::error_code ec;
  // On Linux fopen can open a folder for reading and only the read fails, so the folder is told
  // apart first to give a clear message.
  if (fs::is_directory(path, ec)) {
    error = "a folder, not a zip file";
    return nullptr;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = errno == ENOENT ? "not found" : std::string("cannot be read: ") + std::strerror(errno);
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[kChunkBytes];
  bool tooLarge = false;
  bool failed = false;
  for (;;) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, file);
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (bytes.size() > kLargestLessonZipBytes) {
      tooLarge = true;
      break;
    }
    // A short count means the end of the file or an error, and only ferror tells which.
    if (n < sizeof chunk) {
      failed = std::ferror(file) != 0;
      break;
    }
  }
  std::fclose(file);
  if (tooLarge) {
    error = "larger than " + std::to_string(kLargestLessonZipBytes >> 20) +
            " MB, more than any lesson disk holds";
    return nullptr;
  }
  if (failed) {
    error = "cannot be read";
    return nullptr;
  }
  // The real path with links followed; when it cannot be told, the absolute path with "." and ".."
  // taken out by spelling alone.
  fs::path mount = fs::canonical(path, ec);
  if (ec) mount = fs::absolute(path, ec).lexically_normal();
  return fromBytes(std::move(bytes), mount, error);
}

std::unique_ptr<ZipLesson> ZipLesson::fromBytes(std::vector<uint8_t> bytes, fs::path mount,
                                                std::string& error) {
  std::unique_ptr<ZipLesson> zip(new ZipLesson());
  zip->source_ = std::make_unique<Source>();
  zip->source_->bytes = std::move(bytes);
  zip->mount_ = std::move(mount);
  if (!zip->load(error)) return nullptr;
  return zip;
}

// Lists every entry and unpacks each accepted file once without keeping the bytes, so damage shows
// up here and not in the middle of a lesson. One damaged file fails the zip, while a name that
// cannot be used is only counted in refused_ and skipped.
bool ZipLesson::load(std::string& error) {
#if !LP_HAS_MINIZIP
  error = "cannot be played: this build reads no zip files";
  return false;
#else
  Source& s = *source_;
  // Checked again because fromBytes can be given bytes that did not come through open.
  if (s.bytes.size() > kLargestLessonZipBytes || !s.openZip()) {
    error = kNotAZip;
    return false;
  }
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(s.zip, &global) != UNZ_OK || global.number_entry > kMostZipEntries) {
    error = kNotAZip;
    return false;
  }
  // The top of the zip is a folder under the empty name, so find and namesIn treat it like the
  // others. It has no entry in byUpperName_.
  entries_.emplace("", Entry{true, 0, 0, 0, 0});
  uint64_t index = 0;
  for (int at = unzGoToFirstFile(s.zip); at != UNZ_END_OF_LIST_OF_FILE;
       at = unzGoToNextFile(s.zip), ++index) {
    // The directory may not run on past the number of entries it states, which also keeps the loop
    // within kMostZipEntries.
    if (at != UNZ_OK || index >= global.number_entry) {
      error = kNotAZip;
      return false;
    }
    unz_file_info64 info{};
    char name[kLongestEntryName + 1];
    if (unzGetCurrentFileInfo64(s.zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
      error = kNotAZip;
      return false;
    }
    unz64_file_pos pos{};
    if (unzGetFilePos64(s.zip, &pos) != UNZ_OK) {
      error = kNotAZip;
      return false;
    }
    // The buffer holds only part of such a name, so it must be skipped before the string below
    // takes size_filename bytes from it.
    if (info.size_filename > kLongestEntryName) {
      ++refused_;
      continue;
    }
    // Built with its length, not up to the first NUL, so that innerParts sees a NUL within the
    // name and refuses it.
    const std::string raw(name, info.size_filename);
    const std::string host = (info.flag & kUtf8Name) != 0 ? raw : cp437ToUtf8(raw);
    Entry entry;
    entry.directory = !raw.empty() && (raw.back() == '/' || raw.back() == '\\');
    entry.size = entry.directory ? 0 : info.uncompressed_size;
    entry.dosDateTime = static_cast<uint32_t>(info.dosDate);
    entry.index = index;
    entry.directoryPos = pos.pos_in_zip_directory;
    // Refused names and folders go no further, so neither encryption nor packing of an entry that
    // cannot be reached fails the zip.
    if (!add(host, entry)) continue;
    if (entry.directory) continue;
    if ((info.flag & kEncrypted) != 0) {
      error = "damaged: " + host + " is encrypted";
      return false;
    }
    if (info.compression_method != kStored && info.compression_method != kDeflated) {
      error = "damaged: " + host + " is packed in a way the player cannot unpack (method " +
              std::to_string(info.compression_method) + ")";
      return false;
    }
    // A file too large to read is refused when it is read, as on a disk.
    if (entry.size <= kLargestLessonFileBytes && !unpack(entry, entry.size, nullptr)) {
      error = "damaged: " + host + " does not unpack";
      return false;
    }
  }
  return true;
#endif
}

bool ZipLesson::add(const std::string& name, Entry entry) {
  const std::optional<std::vector<std::string>> parts = innerParts(name);
  if (!parts) {
    ++refused_;
    return false;
  }
  // As on a DOS disk, names differing only in case are one name: a folder
  // takes the spelling it came with first. Each folder on the way must be
  // none of the files; the entry itself may only meet an entry of its own
  // kind (a folder listed twice, or implied by an earlier entry).
  std::vector<std::string> spelled;
  // This first pass only looks: entries_ is changed after every part has been accepted, so a
  // refused name leaves no folders behind.
  std::string key;
  for (size_t i = 0; i < parts->size(); ++i) {
    if (i > 0) key += '/';
    key += upperAscii((*parts)[i]);
    const auto it = byUpperName_.find(key);
    if (it == byUpperName_.end()) {
      spelled.push_back((*parts)[i]);
      continue;
    }
    const Entry& met = entries_.at(it->second);
    const bool last = i + 1 == parts->size();
    // Refuses a file used as a folder, a second file of the same name, and a file and a folder
    // sharing one name. After "DATA/A.TXT", both "data/a.txt" and "DATA/A.TXT/B" are refused.
    if (!met.directory || (last && !entry.directory)) {
      ++refused_;
      return false;
    }
    if (last) return false;  // a folder already there
    // The last part of the stored spelling: with "DATA" stored, "data/B.TXT" is filed as
    // "DATA/B.TXT". Without a "/", rfind gives npos, and adding 1 wraps to 0, which takes the
    // whole name.
    spelled.push_back(it->second.substr(it->second.rfind('/') + 1));
  }
  for (size_t i = 1; i <= spelled.size(); ++i) {
    const std::string inner = joinedParts(spelled, i);
    const bool folder = i < spelled.size();
    if (entries_.contains(inner)) continue;
    // A folder implied by a file takes that file's date and index. If the zip lists the folder
    // itself later, add returns early and these values stay.
    entries_.emplace(inner, folder ? Entry{true, 0, entry.dosDateTime, entry.index, 0} : entry);
    std::string upper;
    for (size_t j = 0; j < i; ++j) upper += (j > 0 ? "/" : "") + upperAscii(spelled[j]);
    byUpperName_.emplace(upper, inner);
  }
  return true;
}

// Reads one entry to its end, into INTO or, when that is null, only to check it. Though const, it
// moves the one read position all entries share, so two calls may not overlap. On failure INTO may
// hold part of the data.
bool ZipLesson::unpack(const Entry& entry, uint64_t limit, std::vector<uint8_t>* into) const {
#if !LP_HAS_MINIZIP
  (void)entry;
  (void)limit;
  (void)into;
  return false;
#else
  Source& s = *source_;
  unz64_file_pos pos{entry.directoryPos, entry.index};
  if (unzGoToFilePos64(s.zip, &pos) != UNZ_OK || unzOpenCurrentFile(s.zip) != UNZ_OK) {
    return false;
  }
  uint8_t chunk[kChunkBytes];
  uint64_t total = 0;
  bool ok = true;
  for (;;) {
    const int n = unzReadCurrentFile(s.zip, chunk, sizeof chunk);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    total += static_cast<uint64_t>(n);
    if (into != nullptr) into->insert(into->end(), chunk, chunk + n);
    // More than the directory says: damaged, or a bomb; either way not read on.
    if (total > limit) {
      ok = false;
      break;
    }
  }
  // The CRC is checked here, once the whole entry has been read.
  const int closed = unzCloseCurrentFile(s.zip);
  // An entry that ends short of its stated size fails too, not only one that runs over.
  return ok && closed == UNZ_OK && total == entry.size;
#endif
}

const ZipLesson::Entry* ZipLesson::find(const std::string& inner) const {
  const auto it = entries_.find(inner);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ZipLesson::namesIn(const std::string& inner) const {
  std::vector<std::string> names;
  const std::string prefix = inner.empty() ? std::string() : inner + "/";
  // The names are in order, so those under the prefix stand together and the first without it ends
  // the search. Entries deeper down have a "/" left in the rest and are passed over, as is the
  // empty name of the top itself.
  for (auto it = entries_.lower_bound(prefix); it != entries_.end(); ++it) {
    if (!it->first.starts_with(prefix)) break;
    const std::string rest = it->first.substr(prefix.size());
    if (!rest.empty() && rest.find('/') == std::string::npos) names.push_back(rest);
  }
  std::sort(names.begin(), names.end());
  return names;
}

FileBytes ZipLesson::read(const std::string& inner, std::string_view dosName) const {
  FileBytes result;
  const Entry* entry = find(inner);
  if (entry == nullptr) {
    result.dosError = dos::kFileNotFound;
    return result;
  }
  if (entry->directory) {
    result.dosError = dos::kAccessDenied;
    return result;
  }
  // load lets such an entry in without unpacking it, so the size must be refused here, before the
  // reserve below asks for that much memory.
  if (entry->size > kLargestLessonFileBytes) refuseTooLargeFile(dosName);
  // The index plus one stands in for the inode: the first entry gets 1, not the 0 of an empty
  // stamp, and two files of equal size in one zip still differ.
  result.stamp = FileStamp{entry->size, 0, entry->index + 1};
  result.bytes.reserve(static_cast<size_t>(entry->size));
  if (!unpack(*entry, entry->size, &result.bytes)) {
    result.bytes.clear();
    result.dosError = dos::kReadError;
  }
  return result;
}

}  // namespace lp
