// The error screen shown when a program ends through a run-time error or a
// break, the table of error texts behind it, and the one way to raise a
// run-time error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/termination.h"

namespace lp {

struct Platform;

std::string_view errorText(int code);
std::string hexWord(uint16_t value);
std::string hexByte(uint8_t value);

// Ends the program through the error screen with CODE (2 file not found, 100 read error, ...).
[[noreturn]] void raiseRunTimeError(int code, uint16_t locationSeg = 0, uint16_t locationOfs = 0);
// The same for an error in FILE, which the line on standard error names with
// CAUSE (when empty, the code's own cause in plain words).
[[noreturn]] void raiseFileError(int code, std::string_view file, std::string cause = {});
// The cause of a read that ran past the end of a file of SIZE bytes.
std::string readPastEnd(size_t size);
// A run-time error's cause in plain words, for the line on standard error.
std::string plainCause(int code);

// The first exit step: for a normal end (exit code 0 or 1, no location) does
// nothing and returns false; otherwise shows the break screen (255) or the
// error screen, waits for a key, restores the screen and returns true: the
// program then ends with exit code 1.
bool errorScreen(Platform& p, int exitCode, uint16_t locationSeg, uint16_t locationOfs,
                 uint8_t startAttr);

}  // namespace lp
