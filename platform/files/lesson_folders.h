// Where a lesson may write or delete files: inside the folder it is played
// in (the current directory) or a folder given with --drive. Reading is not
// limited; writing is, so that a lesson disk cannot touch the rest of the
// machine.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/files/dos_files.h"

namespace lp {

// A file a lesson names, as the name leads: one of the lesson's folders (its
// real path) and the way beneath it, with every symbolic link on the way
// already followed, so that no part of BENEATH is a link or "..". BENEATH is
// empty for the folder itself.
struct LessonPlace {
  std::filesystem::path folder;
  std::filesystem::path beneath;
  bool operator==(const LessonPlace&) const = default;
};

// Where DOSNAME leads, told by reading the folders on the way (no file is
// opened, made or removed): drive letters and letter case as
// resolveForCreate takes them, then part after part as the system would
// follow them, links and ".." included; parts after a missing folder are
// taken as written. Nothing when the name ends outside the current
// directory and the --drive folders: above them ("..\\..\\X"), in the
// host's own folders ("\\tmp\\X"), or through a link or a linked folder that
// leads out. A link that stays inside is followed, wherever it lies.
std::optional<LessonPlace> placeInLessonFolders(const DosFiles& files, std::string_view dosName);

// True when DOSNAME may be written or deleted by a lesson: no ".." part, no
// DOS device name (CON, NUL, LPT1, ...), not an existing device, pipe or
// socket, and placed inside the current directory or a --drive folder.
bool isInsideLessonFolders(const DosFiles& files, std::string_view dosName);

}  // namespace lp
