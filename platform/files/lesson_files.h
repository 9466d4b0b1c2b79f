// Reading, appending to and removing a file at its place in the lesson's
// folders (or in the state folder). Every open starts from the place's folder
// and takes the parts beneath it one by one without following a link, so
// that a link put in place after the name was placed cannot lead the write
// out of the folder: such an open fails with access denied.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/dos_files.h"
#include "platform/files/lesson_folders.h"

namespace lp {

enum class PlacedKind {
  Missing,        // nothing there, in a folder that is there
  MissingFolder,  // a folder on the way is missing (or is no folder)
  RegularFile,
  Other,  // a folder, device, pipe, socket or link
};
PlacedKind placedKind(const LessonPlace& place);

// A missing file that could be made there: its folder is there and may be written.
bool canCreateAt(const LessonPlace& place);

// As readWholeFile; DOSNAME names the file in messages.
FileBytes readPlacedFile(const LessonPlace& place, std::string_view dosName);
// As appendToFile: whole or not at all, a regular file or a new one only.
int appendToPlacedFile(const LessonPlace& place, std::span<const uint8_t> bytes);
// Removes a regular file there; false when there is none.
bool removePlacedFile(const LessonPlace& place);

// The place as a host path in DOS spelling, for messages.
std::string placeName(const LessonPlace& place);

// Where a player keeps the lesson's file DOSNAME, placed at PLACE, as
// ownFileName tells: PLACE itself, or the file of that name in the lesson's
// folder under the state folder.
LessonPlace ownFilePlace(const DosFiles& files, std::string_view dosName, const LessonPlace& place,
                         bool forWriting);

}  // namespace lp
