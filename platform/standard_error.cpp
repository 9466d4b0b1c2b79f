#include "platform/standard_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lp {

namespace {

int& keptFd() {
  static int fd = -1;
  return fd;
}

}  // namespace

void keepStandardError() {
  // A function-local static is set once even when two threads get here.
  static const int fd = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  keptFd() = fd;
}

void writeStandardError(std::string_view text) {
  const int fd = keptFd() >= 0 ? keptFd() : STDERR_FILENO;
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace lp
