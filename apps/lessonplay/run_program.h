// The lesson player's run from start-up to its normal end.
#pragma once

#include <cstdint>
#include <string_view>

namespace lp {

struct Platform;
struct PlatformOptions;

// Runs the program's steps on an open platform with the options it was
// started with; returns the exit code of a normal end. An early end leaves as
// a Termination.
int runProgram(Platform& p, const PlatformOptions& options, std::string_view selfPath,
               uint8_t startAttr);

}  // namespace lp
