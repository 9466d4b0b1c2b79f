// Running other programs: a shell command line or a program with its own
// argument vector, with the terminal handed to the child meanwhile; the
// current directory and the directory of the running program file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct Platform;

// What the child runs of one program run share; the main routine fills it in.
struct ProgramRuns {
  // Put in front of the arguments of a player started as a child, so that a
  // headless run stays headless and its trace goes on in the same file.
  std::vector<std::string> playerOptions;
  // Where companion players are looked for; empty: the running program's own directory.
  std::filesystem::path programDir;
  // The DOS name of the swap file of a swapping run while it lasts, so that
  // the program's end can remove it whatever the way out.
  std::optional<std::string> swapFile;
  // --no-programs: the command lines of lessons are refused, not run.
  bool refuseCommandLines = false;
  // Headless: a child reads an empty standard input and writes to standard
  // error, so that nothing of it mixes into the caller's input or output (a
  // dump or a trace sent to standard output, a test's own protocol).
  bool childStreamsApart = false;
};

struct ChildResult {
  bool started = false;  // the program could be started at all
  int exitCode = -1;     // its exit code; -1 when it was not started or ended by a signal
};

// Writes the trace line "run TRACETEXT", hands the terminal over, runs
// "/bin/sh -c COMMANDLINE" (code page 437, given to the shell as UTF-8) in the
// current directory, waits for it and takes the terminal back.
ChildResult runShellCommandLine(Platform& p, std::string_view commandLine);
// The same for the program ARGV[0] (a host path) with the arguments ARGV as
// they are, no shell between; TRACETEXT is what the trace line shows.
ChildResult runProgramWithArgs(Platform& p, const std::vector<std::string>& argv,
                               std::string_view traceText);
// The same for a companion player: it keeps this program's standard streams
// even headless, since the options it is given keep it off them, and its
// trace goes on where this program's goes (standard output included).
ChildResult runCompanionPlayer(Platform& p, const std::vector<std::string>& argv,
                               std::string_view traceText);

// The current directory as a host path; empty when it cannot be read.
std::string currentDirectory();
bool changeDirectory(const std::string& dir);
// The directory of the running program file; empty when it is not known.
std::filesystem::path ownProgramDirectory();
// The host path of the companion program NAME ("quizplay"): beside the
// running program, or in a folder of its own beside the running program's
// folder (the build tree); nothing when it is not there.
std::optional<std::string> findCompanionProgram(const ProgramRuns& runs, std::string_view name);

}  // namespace lp
