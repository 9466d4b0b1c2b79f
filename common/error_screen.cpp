// The error screen of a program's end through a run-time error or a break,
// the hexadecimal helpers it writes with, and the raising of a run-time error.
#include "common/error_screen.h"

#include <utility>

#include "common/message_box.h"
#include "platform/platform.h"
#include "platform/screen/screen_slots.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/saved_area.h"

namespace lp {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr int kBreakExitCode = 255;

}  // namespace

// Splits the byte into its high and low four bits, high first, so the result is two digits even
// for small values: 0x0A gives "0A".
std::string hexByte(uint8_t value) {
  std::string out;
  out.push_back(kHexDigits[value >> 4]);
  out.push_back(kHexDigits[value & 0x0F]);
  return out;
}

// Joins two hexByte results, high byte first, so the width is fixed at four digits: 200 gives
// "00C8".
std::string hexWord(uint16_t value) {
  return hexByte(static_cast<uint8_t>(value >> 8)) + hexByte(static_cast<uint8_t>(value & 0xFF));
}

void raiseRunTimeError(int code, uint16_t locationSeg, uint16_t locationOfs) {
  throw Termination{Termination::Kind::RunTimeError, code, locationSeg, locationOfs};
}

// The file name is copied into the exception because the view may point at text that is destroyed
// while the stack unwinds. The location stays 0:0, so errorScreen would treat a CODE of 0 or 1 as
// a normal end.
void raiseFileError(int code, std::string_view file, std::string cause) {
  throw Termination{
      Termination::Kind::RunTimeError, code, 0, 0, std::string(file), std::move(cause)};
}

// Offsets count from 0, so the size is itself the offset of the first byte beyond the end.
std::string readPastEnd(size_t size) {
  return "damaged at byte " + std::to_string(size) + " (read past the end)";
}

std::string plainCause(int code) {
  switch (code) {
    case 2:
      return "not found";
    case 3:
      return "folder not found";
    case 5:
      return "access denied";
    case 8:
      return "out of memory";
    case 100:
      return "damaged (read past the end)";
    case 101:
      return "cannot be written (disk full?)";
    default:
      return "run-time error " + std::to_string(code) + " (" + std::string(errorText(code)) + ")";
  }
}

bool errorScreen(Platform& p, int exitCode, uint16_t locationSeg, uint16_t locationOfs,
                 uint8_t startAttr) {
  // All three conditions must hold: exit code 1 with a location other than 0:0 still brings up the
  // screen.
  if ((exitCode == 0 || exitCode == 1) && locationSeg == 0 && locationOfs == 0) return false;

  Display& d = p.display;
  setActiveScreen(d, 0);
  const uint8_t attr = makeAttr(14, 4);
  // The break text ends at row 12, while an error also uses row 14, so its box closes two rows
  // lower.
  const int lastRow = exitCode == kBreakExitCode ? 13 : 15;
  const bool saved = saveArea(d, 1, 10, 80, lastRow);
  drawBox(d, 1, 10, 80, lastRow, attr, 2);
  writeCentred(d, "ABNORMAL EXIT", 11, 1, 80, attr);
  if (exitCode == kBreakExitCode) {
    writeCentred(d, "BREAK KEY PRESSED", 12, 1, 80, attr);
  } else {
    // The exit code is a 16-bit word, as the run-time layer keeps it.
    const auto code16 = static_cast<uint16_t>(exitCode & 0xFFFF);
    // The code appears in hexadecimal here and in decimal below: 200 reads "#00C8", then "Error:
    // 200".
    writeCentred(d,
                 "Critical Error #" + hexWord(code16) + " at program location " +
                     hexWord(locationSeg) + ":" + hexWord(locationOfs),
                 12, 1, 80, attr);
    writeCentred(d, "Error: " + std::to_string(code16) + ", " + std::string(errorText(code16)), 14,
                 1, 80, attr);
  }
  p.trace.line("error " + std::to_string(exitCode));
  waitForKey(p);
  // Only a save that succeeded leaves something to put back.
  if (saved) restoreArea(d);

  d.cursor.visible = true;
  d.cursor.shape = CursorShape::Underline;
  d.textAttr = startAttr;
  clearScreen(d, startAttr);
  d.cursor.col = 1;
  d.cursor.row = 1;
  return true;
}

}  // namespace lp
