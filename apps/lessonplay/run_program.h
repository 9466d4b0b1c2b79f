// The lesson player's run from start-up to its normal end.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lp {

struct Platform;

// Runs the program's steps on an open platform; returns the exit code of a
// normal end. An early end leaves as a Termination.
int runProgram(Platform& p, std::span<const std::string> programArgs, std::string_view selfPath,
               uint8_t startAttr);

}  // namespace lp
