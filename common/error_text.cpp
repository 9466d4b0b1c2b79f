// The table of error texts shown on the error screen: DOS function errors,
// file input/output errors, device errors and fatal run-time errors.
#include <array>
#include <utility>

#include "common/error_screen.h"

namespace lp {

namespace {

// "Specificiation" is misspelt in the original texts; kept as it was.
constexpr std::array<std::pair<int, std::string_view>, 52> kErrorTexts{{
    {0, "OK"},
    {1, "Invalid function number"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "Access denied"},
    {6, "Invalid file handle"},
    {7, "Memory control blocks destroyed"},
    {8, "Not enough memory"},
    {9, "Invalid memory block address"},
    {10, "Invalid DOS environment"},
    {11, "Invalid format"},
    {12, "Invalid file access code"},
    {13, "Invalid access code"},
    {15, "Invalid Drive Specificiation"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {18, "No more files"},
    {100, "Disk read error (past end of file?)"},
    {101, "Disk write error (full?)"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {150, "Disk is write protected"},
    {151, "Unknown unit"},
    {152, "Drive not Ready"},
    {153, "Unknown command"},
    {154, "CRC error in data"},
    {155, "Bad drive request structure length"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {160, "Device write fault (printer off line, out of paper?)"},
    {161, "Device read fault"},
    {162, "Hardware failure"},
    {200, "Division by zero"},
    {201, "Range check error"},
    {202, "Stack overflow error"},
    {203, "Heap overflow error"},
    {204, "Invalid pointer operation"},
    {205, "Floating point overflow"},
    {206, "Floating point underflow"},
    {207, "Invalid floating point operation"},
    {208, "Overlay manager not installed"},
    {209, "Overlay file read error"},
    {210, "Object not initialized"},
    {211, "Call to abstract method"},
    {212, "Stream registration error"},
    {213, "Collection index out of range"},
    {214, "Collection overflow error"},
}};

}  // namespace

// Looks CODE up row by row in kErrorTexts and gives the text of the first row whose number
// matches, so a number listed twice would show only its first text. The rows need not be in order.
// The view returned points at a string literal, so it stays valid for the whole run and the caller
// has nothing to free. A new row also needs the array's size raised.
std::string_view errorText(int code) {
  for (const auto& [entryCode, text] : kErrorTexts) {
    // The number has to match exactly, with no falling back to a neighbour or a group: 5 gives
    // "Access denied", 162 gives "Hardware failure".
    if (entryCode == code) return text;
  }
  // Reached for a number without a row, negative ones and the gaps in the table included: 14, 19
  // to 99 and 159 all end here. The caller thus has a text to show for any code.
  return "Unidentified/Unknown Error Condition";
}

}  // namespace lp
