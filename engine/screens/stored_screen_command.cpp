// "#G": stored screens from the screen file ("#GT") and ANSI pictures ("#GA").
#include <string>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "engine/command_handlers.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/screens/screen_file.h"
#include "engine/state/engine_state.h"
#include "platform/platform.h"
#include "platform/text/ansi_screen.h"

namespace lp {

namespace {

// Without a comma the whole argument comes back, so "PIC.ANS" and ",PIC.ANS" name the same file.
// Only the first comma counts: "A,B,C" gives "B,C".
std::string afterFirstComma(std::string_view argument) {
  const size_t comma = argument.find(',');
  return std::string(comma == std::string_view::npos ? argument : argument.substr(comma + 1));
}

std::string damagedMessage(std::string_view screenFileName) {
  return std::string(screenFileName) + ".SCR is damaged.";
}

// CACHE holds FILENAME as it is on disk now.
void refreshScreenFile(Platform& p, ScreenFileCache& cache, const std::string& fileName) {
  // Name and stamp must both match; a file rewritten under the same name is read again. A fresh
  // cache has an empty name, which cannot equal one ending in ".SCR".
  if (cache.fileName == fileName && fileStamp(p.files, fileName) == cache.stamp) return;
  FileBytes file = readWholeFile(p.files, fileName);
  if (file.dosError != 0) {
    // Emptied before the error is raised, so a later call cannot match the old name and reuse
    // stale bytes.
    cache = ScreenFileCache{};
    raiseFileError(file.dosError, fileName);
  }
  cache.fileName = fileName;
  // The stamp comes from the same read as the bytes, so the two belong together.
  cache.stamp = file.stamp;
  cache.bytes = std::move(file.bytes);
  // A failing status is cached as well: an unchanged bad file is reported again without being read
  // again.
  cache.status = readScreenDirectory(cache.bytes, cache.entries);
}

}  // namespace

std::optional<PackedScreen> loadStoredScreen(Platform& p, ScreenFileCache& cache,
                                             std::string_view screenFileName,
                                             std::string_view screenName) {
  const std::string wanted = requestedScreenName(screenName);
  const std::string fileName = std::string(screenFileName) + ".SCR";
  if (!isUsableFileName(p, fileName)) return std::nullopt;
  if (!fileExists(p, fileName)) {
    showMessage(p, fileName + " was not found.");
    return std::nullopt;
  }
  refreshScreenFile(p, cache, fileName);
  PackedScreen packed;
  // The lookup runs only on a directory that was read successfully. Otherwise the cached status
  // goes through the same switch, so file and lookup failures share one set of messages.
  const ScreenFileStatus status =
      cache.status == ScreenFileStatus::Ok
          ? findScreenInDirectory(cache.bytes, cache.entries, wanted, packed)
          : cache.status;
  switch (status) {
    case ScreenFileStatus::Ok:
      return packed;
    case ScreenFileStatus::OldFormat:
      showMessage(p, fileName + " is in the wrong format. Please convert.");
      break;
    case ScreenFileStatus::NotScreenFile:
      showMessage(p, fileName + " is not a LN Screenfile.");
      break;
    case ScreenFileStatus::NotOnFile:
      showMessage(p, "That screen is not on file!");
      break;
    case ScreenFileStatus::Damaged:
      // damagedMessage appends ".SCR" itself, so it takes the bare name; passing fileName would
      // show "X.SCR.SCR".
      showMessage(p, damagedMessage(screenFileName));
      break;
  }
  return std::nullopt;
}

void showStoredScreen(EngineContext& ctx, std::string_view argument) {
  EngineState& s = ctx.state;
  if (s.screenFileName.empty()) {
    showMessage(ctx.p, "The SCREENFILE has not been named. Use Configure Tutorial to specify it.");
    s.stopChapter = true;
    return;
  }
  const auto packed = loadStoredScreen(ctx.p, s.screenFile, s.screenFileName, argument);
  if (!packed) {
    s.stopChapter = true;
    return;
  }
  // Decoding goes into a local image, so a stream that fails halfway leaves the physical screen as
  // it was.
  ScreenImage image{};
  if (!decodeScreenImage(packed->bytes, packed->split, image)) {
    showMessage(ctx.p, damagedMessage(s.screenFileName));
    s.stopChapter = true;
    return;
  }
  ctx.p.display.physical.bytes = image;
}

bool ansiDriverPresent(Platform&) {
  return true;
}

// Unlike "#GT", no path here sets stopChapter: a picture that cannot be read appears as text on
// the screen and the chapter goes on.
void showAnsiFile(EngineContext& ctx, std::string_view argument) {
  EngineState& s = ctx.state;
  Platform& p = ctx.p;
  const uint8_t savedFg = s.textFg;
  const uint8_t savedBg = s.textBg;
  if (!ansiDriverPresent(p)) {
    showMessage(p, "ANSI.SYS is not loaded. Please check your DOS Manual for instructions.");
    return;
  }
  const std::string fileName = afterFirstComma(argument);
  p.trace.line("run type " + fileName);
  // "type" goes through the console at the hardware cursor; the driver's
  // colours start as DOS leaves them.
  AnsiScreen console;
  // The console works on a copy of the screen and cursor; both must be copied back after drawing
  // or the picture would not show.
  console.screen = p.display.physical;
  console.col = p.display.cursor.col;
  console.row = p.display.cursor.row;
  FileBytes file = readWholeFile(p.files, fileName);
  if (file.dosError != 0) {
    static constexpr std::string_view kNotFound = "File not found\r\n";
    file.bytes.assign(kNotFound.begin(), kNotFound.end());
  }
  drawAnsi(file.bytes, console);
  p.display.physical = console.screen;
  p.display.cursor.col = console.col;
  p.display.cursor.row = console.row;
  for (int i = 0; i < console.bells; ++i) soundBell(p);
  setTextColours(ctx, savedFg, savedBg);
}

namespace {

// The argument after the sub-letter, taken off the line.
std::string takeScreenArgument(EngineContext& ctx) {
  // The text is moved into a string of its own, so the handler's view stays valid whatever happens
  // to currentLine. The clear is needed because a moved-from string has no guaranteed content.
  std::string argument = std::move(ctx.state.currentLine);
  ctx.state.currentLine.clear();
  return argument;
}

constexpr SubCommand kStoredScreens[] = {
    {'T', [](EngineContext& ctx) { showStoredScreen(ctx, takeScreenArgument(ctx)); }},
    {'A', [](EngineContext& ctx) { showAnsiFile(ctx, takeScreenArgument(ctx)); }},
};

}  // namespace

std::span<const SubCommand> storedScreenSubCommands() {
  return kStoredScreens;
}

void runStoredScreenCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  // A bare "#G" does nothing, and currentLine[0] below needs at least one character.
  if (s.currentLine.empty()) return;
  // The sub-letter alone comes off the line: the comma before the name is optional.
  const char sub = s.currentLine[0];
  // "T,LOGO" leaves ",LOGO" and "TLOGO" leaves "LOGO"; dropping everything up to the first comma
  // makes both "LOGO".
  s.currentLine.erase(0, 1);
  runSubCommand(ctx, kStoredScreens, sub);
  // Also covers a sub-letter that is not in the table, whose argument no handler has taken off the
  // line.
  s.currentLine.clear();
}

}  // namespace lp
