// lnkit new: a small working lesson to start from, written as its text
// sources and built.
#pragma once

#include <filesystem>
#include <string>

namespace lp {

// Writes the lesson into DIR (created; it must not hold files already):
// LESSON.CNF, its first chapter INTRO.chp with the menu MENU.MNU, the
// chapters PART1.chp and PART2.chp and the help file HELP.hlp, each built
// file beside its NAME.EXT.txt source. False, with ERROR, when it cannot.
bool writeNewLesson(const std::filesystem::path& dir, std::string& error);

}  // namespace lp
