// DOS file names from lessons, resolved as a user who copied a lesson disk
// into a folder expects: "\" and "/" both separate directories, each part
// matches case-insensitively when there is no exact match, and drive letters
// stand for the directories given with --drive (an unmapped drive: the
// current directory).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct DosFiles {
  std::map<char, std::filesystem::path> drives;  // upper-case letter -> directory
  // Where the players keep their own files for a lesson whose folder cannot
  // be written ($XDG_STATE_HOME/lessonplay); empty: nowhere else.
  std::filesystem::path stateFolder;
  // Called before a file's contents are read or written and before a folder
  // is listed, any of which may keep the program waiting (a slow or a network
  // drive): the platform shows the screen there. Empty: nothing.
  std::function<void()> beforeSlowAccess;
};

// The user's state folder for the players: $XDG_STATE_HOME/lessonplay, or
// ~/.local/state/lessonplay; empty when neither can be told.
std::filesystem::path defaultStateFolder();

// The name under which a player keeps a file of its own (the resume file,
// the calibration): DOSNAME itself while the folder that holds it can be
// written, as always; otherwise (an installed, read-only lesson) the same
// file name in a folder per lesson under the state folder, named after the
// lesson's folder. A copy already kept there is read first. FORWRITING
// creates the folder under the state folder when it is needed.
std::string ownFileName(const DosFiles& files, std::string_view dosName, bool forWriting);

// The host path of an existing file or directory, or nothing.
std::optional<std::filesystem::path> resolveExisting(const DosFiles& files,
                                                     std::string_view dosName);
// The host path to create DOSNAME at: existing parts resolved as above, the
// last part as written.
std::filesystem::path resolveForCreate(const DosFiles& files, std::string_view dosName);

// A directory search that admits every attribute finds the name.
bool dosFileExists(const DosFiles& files, std::string_view dosName);
// The name resolves to an existing directory.
bool dosIsDirectory(const DosFiles& files, std::string_view dosName);

// No real lesson file comes near this size; a larger one is refused before it
// is read, so that a damaged or hostile disk cannot make the player take all
// the memory there is.
inline constexpr uint64_t kLargestLessonFileBytes = uint64_t{64} << 20;

// DOS error codes: 2 file not found, 3 path not found, 5 access denied, 100 read error.
// What tells one version of a file from the next: rewriting it in place
// changes its size or modification time, replacing it changes the inode.
struct FileStamp {
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;
};
struct FileBytes {
  std::vector<uint8_t> bytes;
  int dosError = 0;
  FileStamp stamp;  // of the file as it was read
};
// A file larger than kLargestLessonFileBytes ends the program: the message
// names the file, and the error screen shows error 8 (not enough memory).
FileBytes readWholeFile(const DosFiles& files, std::string_view dosName);
// The same for the descriptor FD just opened for reading (-1: the open failed,
// errno tells why), which it closes; DOSNAME names the file in messages.
FileBytes readOpenedFile(int fd, std::string_view dosName);
// The stamp of an existing regular file, or nothing.
std::optional<FileStamp> fileStamp(const DosFiles& files, std::string_view dosName);

// Writes the whole file in place; returns the DOS error code (0 on success).
// Only a regular file or a new one is written (platform/files/safe_write.h).
int writeWholeFile(const DosFiles& files, std::string_view dosName, std::span<const uint8_t> bytes);
// Writes a new file beside the old one, flushed to the disk, and renames it
// over it, so that a crash or a full disk never leaves the file half-written.
int replaceFileAtomically(const DosFiles& files, std::string_view dosName,
                          std::span<const uint8_t> bytes);
// Appends BYTES to the file, creating it when missing: all of them or, as far
// as the program can tell, none (a short write takes the file back to its old
// length, or away again when it was new). Only regular files are written.
// Returns the DOS error code: 0, 3 path not found, 5 access denied, 101 write error.
int appendToFile(const DosFiles& files, std::string_view dosName, std::span<const uint8_t> bytes);
// The name is an existing regular file (no directory, device or pipe).
bool isRegularFile(const DosFiles& files, std::string_view dosName);
bool createEmptyFile(const DosFiles& files, std::string_view dosName);
// A new file could be made under the name: nothing is there yet (not even a
// link), the folder it would go in is there and may be written, and the
// name is one the host takes. Only looks; nothing is made.
bool canCreateFile(const DosFiles& files, std::string_view dosName);
bool removeFile(const DosFiles& files, std::string_view dosName);

struct DirEntry {
  std::string name;  // as on disk
  bool directory = false;
  uint64_t size = 0;
  // The modification time in local time, packed as DOS keeps it: the date
  // (year - 1980 << 9 | month << 5 | day) in the high word, the time (hour << 11
  // | minute << 5 | second / 2) in the low one.
  uint32_t dosDateTime = 0;
  bool readOnly = false;
};
// The entries of a directory matching a DOS mask such as "*.CNF" or "C:\LESSON\A?.CHP":
// case-insensitive, with DOS 8.3 wild-card rules ("*" runs to the end of the name or the
// extension part, "?" matches one character or none at the end).
std::vector<DirEntry> findFiles(const DosFiles& files, std::string_view dosMask);
bool matchesDosMask(std::string_view name, std::string_view mask);

// DOS splits a name into drive-and-directory (up to and including the last
// "\" or "/"), name and extension (from the last "." of the name part).
struct DosNameParts {
  std::string dir;
  std::string name;
  std::string ext;  // with its leading "."
};
DosNameParts splitDosName(std::string_view dosName);

}  // namespace lp
