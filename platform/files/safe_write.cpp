// Writes that never block on, or write through, anything but a regular file,
// and the whole-file replacement by a new file renamed over the old one.
#include "platform/files/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/files/dos_errors.h"

namespace fs = std::filesystem;

namespace lp {

namespace {

bool isWithin(const fs::path& inner, const fs::path& folder) {
  const auto [f, i] = std::mismatch(folder.begin(), folder.end(), inner.begin(), inner.end());
  return f == folder.end();
}

WriteTarget refused() {
  return {{}, dos::kAccessDenied};
}

// A link is followed only to a regular file beside it or below its folder.
WriteTarget linkTarget(const fs::path& link) {
  std::error_code ec;
  const fs::path target = fs::canonical(link, ec);
  if (ec) return refused();
  const fs::path parent = link.parent_path();
  const fs::path folder = fs::canonical(parent.empty() ? fs::path(".") : parent, ec);
  if (ec || !isWithin(target, folder)) return refused();
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return refused();
  return {target, 0};
}

int openError(int err) {
  if (err == ENOENT) return dos::kPathNotFound;
  // ELOOP: a link put in place meanwhile; ENXIO: a FIFO without a reader.
  if (err == ELOOP || err == ENXIO) return dos::kAccessDenied;
  return dos::errorOf(err, dos::kAccessDenied);
}

// The new file's directory is flushed too, so that the rename itself lasts.
void syncDirectory(const fs::path& file) {
  const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

WriteTarget writeTargetOf(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {path, 0};
    return {{}, dos::errorOf(errno, dos::kAccessDenied)};
  }
  if (S_ISREG(info.st_mode)) return {path, 0};
  if (S_ISLNK(info.st_mode)) return linkTarget(path);
  return refused();
}

int openForWriting(const fs::path& path, int flags, int& dosError) {
  const WriteTarget target = writeTargetOf(path);
  if (target.dosError != 0) {
    dosError = target.dosError;
    return -1;
  }
  return openForWritingAt(AT_FDCWD, target.path.c_str(), flags, dosError);
}

int openForWritingAt(int dirFd, const char* name, int flags, int& dosError) {
  const int fd =
      ::openat(dirFd, name, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | flags, 0666);
  if (fd < 0) {
    dosError = openError(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    dosError = dos::kAccessDenied;
    return -1;
  }
  // A regular file: its writes may wait for the disk as usual.
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  dosError = 0;
  return fd;
}

int writeAllBytes(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return dos::kWriteError;
    done += static_cast<size_t>(n);
  }
  return 0;
}

int writeFileInPlace(const fs::path& path, std::span<const uint8_t> bytes) {
  int error = 0;
  const int fd = openForWriting(path, 0, error);
  if (fd < 0) return error;
  // Truncated only once it is known to be a regular file.
  if (::ftruncate(fd, 0) != 0) error = dos::kWriteError;
  if (error == 0) error = writeAllBytes(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = dos::kWriteError;
  return error;
}

int replaceFileWhole(const fs::path& path, std::span<const uint8_t> bytes) {
  const WriteTarget target = writeTargetOf(path);
  if (target.dosError != 0) return target.dosError;
  int fd = -1;
  fs::path temp;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target.path;
    temp += ".~new" + std::to_string(attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return openError(errno);
  }
  if (fd < 0) return dos::kAccessDenied;
  struct stat old {};
  if (::stat(target.path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  int error = writeAllBytes(fd, bytes);
  // On the disk before it takes the old file's place: a crash after the
  // rename finds the new bytes, not an empty file.
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = dos::kWriteError;
  if (::close(fd) != 0 && error == 0) error = dos::kWriteError;
  if (error == 0 && std::rename(temp.c_str(), target.path.c_str()) != 0) {
    error = dos::errorOf(errno, dos::kAccessDenied);
  }
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  syncDirectory(target.path);
  return 0;
}

int appendWhole(const fs::path& path, std::span<const uint8_t> bytes) {
  const WriteTarget target = writeTargetOf(path);
  if (target.dosError != 0) return target.dosError;
  return appendWholeAt(AT_FDCWD, target.path.c_str(), bytes);
}

int appendWholeAt(int dirFd, const char* name, std::span<const uint8_t> bytes) {
  struct stat before {};
  const bool existed = ::fstatat(dirFd, name, &before, AT_SYMLINK_NOFOLLOW) == 0;
  int error = 0;
  const int fd = openForWritingAt(dirFd, name, O_APPEND, error);
  if (fd < 0) return error;
  struct stat info {};
  if (::fstat(fd, &info) != 0) error = dos::kWriteError;
  if (error == 0) error = writeAllBytes(fd, bytes);
  // A file system that cannot flush (EINVAL) has nothing to flush to.
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = dos::kWriteError;
  if (error != 0 && ::ftruncate(fd, info.st_size) != 0) error = dos::kWriteError;
  if (::close(fd) != 0 && error == 0) error = dos::kWriteError;
  if (error != 0 && !existed) ::unlinkat(dirFd, name, 0);
  return error;
}

}  // namespace lp
