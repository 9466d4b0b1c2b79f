// Writing the files the players keep (the resume file, "sb.cal", notes
// files): only into a regular file or a new one, never blocking on or writing
// through a FIFO, a device or a directory. A file named by its path is
// written through a symbolic link only to a regular file in the link's own
// folder; a lesson's file placed in the lesson's folders
// (platform/files/lesson_files.h) has its links followed already, as far as
// they stay inside those folders, and is opened from its folder with no link
// followed at all. Which folders a lesson may write in at all is for the
// callers' name checks; this is about the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace lp {

// Where a write to PATH goes: PATH itself when it is a regular file or does
// not exist; for a symbolic link, the regular file it leads to when that lies
// in the link's folder or below it. Otherwise dosError is 5 (access denied).
struct WriteTarget {
  std::filesystem::path path;
  int dosError = 0;
};
WriteTarget writeTargetOf(const std::filesystem::path& path);

// Opens PATH's target for writing (created when new, 0666 less the umask)
// without blocking and without following a link at its end; FLAGS may add
// O_APPEND. Refuses what is not a regular file once open. The descriptor, or
// -1 with the DOS error in dosError.
int openForWriting(const std::filesystem::path& path, int flags, int& dosError);
// The same for NAME beneath the folder DIRFD (or AT_FDCWD), a link at its end
// never followed.
int openForWritingAt(int dirFd, const char* name, int flags, int& dosError);

// Writes BYTES at the descriptor's position; the DOS error (101 when the
// disk takes less), 0 on success.
int writeAllBytes(int fd, std::span<const uint8_t> bytes);

// Truncates PATH's target and writes BYTES into it; the DOS error, 0 on success.
int writeFileInPlace(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Writes BYTES into a new file beside PATH's target, flushes it to the disk
// and renames it over the target, so that a crash or a full disk leaves the
// old file or the new one, never a part of either. The new file keeps the old
// one's permissions. The DOS error, 0 on success (the old file then stands).
int replaceFileWhole(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Appends BYTES to PATH's target (created when new), flushed to the disk:
// whole or not at all, as far as the program can tell. A failed append cuts
// the file back to its old length, and removes it when it was made for it.
int appendWhole(const std::filesystem::path& path, std::span<const uint8_t> bytes);
// The same for NAME beneath the folder DIRFD (or AT_FDCWD), a link at its end
// never followed.
int appendWholeAt(int dirFd, const char* name, std::span<const uint8_t> bytes);

}  // namespace lp
