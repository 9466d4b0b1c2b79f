// Where a lesson may write or delete files: inside the folder it is played
// in (the current directory) or a folder given with --drive. Reading is not
// limited; writing is, so that a lesson disk cannot touch the rest of the
// machine.
#pragma once

#include <string_view>

#include "platform/files/dos_files.h"

namespace lp {

// True when DOSNAME may be written or deleted by a lesson: no ".." part, no
// DOS device name (CON, NUL, LPT1, ...), not an existing device, pipe or
// socket, and, with symbolic links followed, inside the current directory or
// a --drive folder.
bool isInsideLessonFolders(const DosFiles& files, std::string_view dosName);

}  // namespace lp
