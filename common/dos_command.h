// Running a command line from a lesson or a media string through the command
// interpreter and waiting for it: the plain run and the swapping run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lp {

struct Platform;

// The plain run. A command line whose program part names quizplay (any case,
// ".EXE" or ".COM" or neither) runs the quiz player beside this program; any
// other goes to the shell as written. The current directory is restored
// afterwards; when it cannot be, the program ends with a run-time error.
// Neither a failure to start nor the command's exit code is looked at.
void runDosCommand(Platform& p, std::string_view commandLine);
// The swapping run: as the plain run, under the first free swap file name,
// and the text attribute restored too. When all nine swap file names are
// taken the command is silently skipped.
void runDosCommandSwapped(Platform& p, std::string_view commandLine);

// "\~lntemp.001" to "\~lntemp.009" in the root of the current drive: the first
// name no file has, or nothing when all nine exist.
std::optional<std::string> chooseSwapFileName(Platform& p);
// Creates the swap file SWAPFILENAME for one swapping run; false when a swap is
// open already or the file cannot be created.
bool prepareSwap(Platform& p, std::string_view swapFileName);
// Removes the swap file of a swapping run; nothing when none is open.
void releaseSwap(Platform& p);

// The command line of "#U" and "#Z" from the rest of the script line: the
// program part before the first comma, one blank, the parameters after it
// (so a line without a comma ends in a blank).
std::string scriptCommandLine(std::string_view argument);

}  // namespace lp
