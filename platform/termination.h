// The one way a program ends early: thrown where the end is noticed, caught
// only in the main routines, which restore the terminal and show the error
// screen.
#pragma once

#include <cstdint>
#include <string>

namespace lp {

struct Termination {
  enum class Kind {
    RunTimeError,  // a file that cannot be read as expected: error screen, exit code 1
    Break,         // the user's break: break screen, exit code 255
    EndOfInput,    // the headless input script ran out: exit code 3, no end-of-program steps
    Exit,          // an immediate end with exitCode, without the exit steps
  };
  Kind kind = Kind::RunTimeError;
  int exitCode = 0;          // the run-time error code (2 file not found, 100 read error, ...)
  uint16_t locationSeg = 0;  // where it happened, or zero when not known
  uint16_t locationOfs = 0;
  std::string file{};     // the file concerned, when known (for the line on standard error)
  std::string cause{};    // the cause in plain words, when more is known than the code
  std::string message{};  // shown in the message box before the error screen, when not empty
};

// The exit codes of a failed start: the usual one, and that of options
// the program cannot follow.
constexpr int kFailureExit = 1;
constexpr int kUsageExit = 2;

// Why a run that ended normally still failed to do its job (a lesson that
// could not be started): the one line on standard error after the terminal
// is given back, and a non-zero exit code. Empty when nothing went wrong.
struct FailureReport {
  std::string file{};
  std::string cause{};
  int exitCode = kFailureExit;  // kUsageExit for a start the command line asked wrongly
  bool empty() const { return cause.empty(); }
};

}  // namespace lp
