// Files opened from their place's folder, part by part, no link followed.
#include "platform/files/lesson_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/dos_errors.h"
#include "platform/files/safe_write.h"
#include "platform/text/cp437.h"

namespace fs = std::filesystem;

namespace lp {

namespace {

// The folder that holds the place's file, opened from the place's folder
// one part at a time with O_NOFOLLOW: a part that has become a link since
// the name was placed is not followed (the open fails). -1 with errno set
// when it cannot be opened.
class PlaceFolder {
 public:
  explicit PlaceFolder(const LessonPlace& place) : name_(place.beneath.filename().string()) {
    fd_ = ::open(place.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const fs::path& part : place.beneath.parent_path()) {
      if (fd_ < 0) return;
      const int next = ::openat(fd_, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      const int error = errno;
      ::close(fd_);
      fd_ = next;
      errno = error;
    }
  }
  ~PlaceFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  PlaceFolder(const PlaceFolder&) = delete;
  PlaceFolder& operator=(const PlaceFolder&) = delete;

  int fd() const { return fd_; }
  // The file's own name in that folder; empty for the folder itself.
  const char* name() const { return name_.c_str(); }
  bool isFolderItself() const { return name_.empty(); }

 private:
  int fd_ = -1;
  std::string name_;
};

}  // namespace

PlacedKind placedKind(const LessonPlace& place) {
  const PlaceFolder folder(place);
  if (folder.fd() < 0) return PlacedKind::MissingFolder;
  if (folder.isFolderItself()) return PlacedKind::Other;
  struct stat info {};
  if (::fstatat(folder.fd(), folder.name(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? PlacedKind::Missing : PlacedKind::Other;
  }
  return S_ISREG(info.st_mode) ? PlacedKind::RegularFile : PlacedKind::Other;
}

bool canCreateAt(const LessonPlace& place) {
  if (placedKind(place) != PlacedKind::Missing) return false;
  const fs::path folder = place.folder / place.beneath.parent_path();
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

FileBytes readPlacedFile(const LessonPlace& place, std::string_view dosName) {
  const PlaceFolder folder(place);
  if (folder.fd() < 0 || folder.isFolderItself()) {
    FileBytes result;
    result.dosError = folder.fd() < 0 ? dos::kPathNotFound : dos::kAccessDenied;
    return result;
  }
  const int fd =
      ::openat(folder.fd(), folder.name(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  return readOpenedFile(fd, dosName);
}

int appendToPlacedFile(const LessonPlace& place, std::span<const uint8_t> bytes) {
  const PlaceFolder folder(place);
  if (folder.fd() < 0) return dos::kPathNotFound;
  if (folder.isFolderItself()) return dos::kAccessDenied;
  return appendWholeAt(folder.fd(), folder.name(), bytes);
}

bool removePlacedFile(const LessonPlace& place) {
  const PlaceFolder folder(place);
  if (folder.fd() < 0 || folder.isFolderItself()) return false;
  struct stat info {};
  if (::fstatat(folder.fd(), folder.name(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(info.st_mode)) {
    return false;
  }
  return ::unlinkat(folder.fd(), folder.name(), 0) == 0;
}

std::string placeName(const LessonPlace& place) {
  return utf8ToCp437((place.folder / place.beneath).string());
}

LessonPlace ownFilePlace(const DosFiles& files, std::string_view dosName, const LessonPlace& place,
                         bool forWriting) {
  const std::string kept = ownFileName(files, dosName, forWriting);
  if (kept == dosName) return place;
  const fs::path path(cp437ToUtf8(kept));
  return {path.parent_path(), path.filename()};
}

}  // namespace lp
