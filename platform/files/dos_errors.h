// The DOS error codes the file layer reports, and the host's errors as DOS
// would have named them.
#pragma once

#include <cerrno>

namespace lp::dos {

inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kReadError = 100;
inline constexpr int kWriteError = 101;

inline int errorOf(int err, int fallback) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return kAccessDenied;
    default:
      return fallback;
  }
}

}  // namespace lp::dos
