// Tunes on the PC speaker: the music language of one text line, and the
// ".MUS" files that hold a tune in their first line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/speaker.h"

namespace lp {

struct Platform;

// The steps a tune text plays, in order, with the player's fresh state. The
// first character outside the language ends the tune quietly.
std::vector<ToneStep> tuneSteps(std::string_view tune);

// Plays a tune text and returns when it has ended.
void playMusic(Platform& p, std::string_view tune);

// The file a music command or media string NAME plays: BASE.MUS, where BASE
// is NAME without drive, directory and extension.
std::string musicFileName(std::string_view name);

// Plays the first line of BASE.MUS from the current directory, where BASE is
// NAME without drive, directory and extension; a missing file is reported in
// the message box.
void playMusicFile(Platform& p, std::string_view name);

}  // namespace lp
