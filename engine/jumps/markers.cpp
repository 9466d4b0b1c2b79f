// Markers and jumps: label searches over the chapter file (through its index), the jump-back
// stack and the return-marker (resume) file.
#include "engine/jumps/markers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "engine/chapter_reader.h"
#include "engine/engine_context.h"
#include "engine/state/engine_state.h"
#include "platform/platform.h"

namespace lp {

namespace {

// The first line of a text file as a DOS text read gives it: up to the line
// break or the end-of-file character.
std::string firstTextLine(const std::vector<uint8_t>& bytes) {
  std::string line;
  for (const uint8_t b : bytes) {
    if (b == '\r' || b == '\n' || b == 0x1A) break;
    line.push_back(static_cast<char>(b));
  }
  return line;
}

}  // namespace

bool findMarker(EngineContext& ctx, std::string_view markerText, bool takeReturnMarker) {
  EngineState& s = ctx.state;
  // Copied first: the marker text may point into currentLine, which the search reuses.
  const std::string marker(markerText);
  s.stopChapter = false;
  s.endOfChapter = false;
  const bool indexed = isIndexedMarker(marker) && seekChapterMarker(ctx, marker);
  // Other lines, and a marker the file lacks, are searched for from the start.
  if (!indexed) {
    restartChapterFile(ctx);
    s.endOfChapter = false;
  }
  while (!indexed) {
    if (s.chapter.lines.atEnd()) {
      showMessage(ctx.p, "The marker " + marker + " is missing.");
      s.stopChapter = true;
      return false;
    }
    readChapterLine(ctx);
    if (s.currentLine == marker) break;
  }
  if (takeReturnMarker && s.currentLine.starts_with("@P")) {
    storeCut(s.returnMarker, std::string_view(s.currentLine).substr(2), kReturnMarkerChars);
  }
  // A marker on the last line leaves nothing to run after it.
  if (s.endOfChapter) s.stopChapter = true;
  return true;
}

void jumpToLabel(EngineContext& ctx, std::string_view label) {
  findMarker(ctx, "@J" + std::string(label), false);
}

void jumpToReturnMarker(EngineContext& ctx) {
  findMarker(ctx, "@P" + ctx.state.returnMarker, true);
}

void pushAndJump(EngineContext& ctx, std::string_view argument) {
  EngineState& s = ctx.state;
  const size_t comma = argument.find(',');
  if (comma == std::string_view::npos) {
    showMessage(ctx.p, "Problem - Jump marker" + std::string(argument) + " is incorrect.");
    ctx.p.display.cursor.visible = true;
    s.stopChapter = true;
    return;
  }
  const std::string label(argument.substr(0, comma));
  // A full stack gives up its oldest label, so the innermost ten returns still work.
  if (s.jumpBackDepth >= kJumpBackEntries) {
    std::rotate(s.jumpBackStack.begin(), s.jumpBackStack.begin() + 1, s.jumpBackStack.end());
    s.jumpBackDepth = kJumpBackEntries - 1;
  }
  storeCut(s.jumpBackStack[s.jumpBackDepth], argument.substr(comma + 1), kJumpBackChars);
  ++s.jumpBackDepth;
  jumpToLabel(ctx, label);
}

void popAndJump(EngineContext& ctx) {
  EngineState& s = ctx.state;
  if (s.jumpBackDepth == 0 || s.jumpBackStack[s.jumpBackDepth - 1u].empty()) {
    showMessage(ctx.p, "Problem - one of the Jump Back labels is missing.");
    s.stopChapter = true;
    return;
  }
  --s.jumpBackDepth;
  // The popped entry keeps its text.
  jumpToLabel(ctx, s.jumpBackStack[s.jumpBackDepth]);
}

bool jumpToBackMarker(EngineContext& ctx) {
  EngineState& s = ctx.state;
  if (s.backMarker.empty()) return false;
  s.returnMarker = s.backMarker;
  s.backMarker.clear();
  jumpToReturnMarker(ctx);
  return true;
}

void startResume(EngineContext& ctx, std::string_view argument) {
  EngineState& s = ctx.state;
  const size_t comma = argument.find(',');
  if (comma == std::string_view::npos || comma + 1 == argument.size()) {
    showMessage(ctx.p, "Problem with the #JS,filename,subroutine Command.");
    s.stopChapter = true;
    return;
  }
  const std::string label(argument.substr(comma + 1));
  storeCut(s.subroutineFile, argument.substr(0, comma), kSubroutineFileChars);
  s.subroutineActive = true;
  const std::string kept = ownFileName(ctx.p.files, s.subroutineFile, false);
  if (s.subroutineFile.empty() || !fileExists(ctx.p, kept)) return;
  const FileBytes file = readWholeFile(ctx.p.files, kept);
  if (file.dosError != 0) raiseFileError(file.dosError, kept);
  storeCut(s.returnMarker, firstTextLine(file.bytes), kReturnMarkerChars);
  if (!s.returnMarker.empty()) jumpToLabel(ctx, label);
}

void writeReturnMarkerFile(EngineContext& ctx) {
  EngineState& s = ctx.state;
  // The lesson-folder rule is for the name the lesson gave, and comes first:
  // the usable-name check itself creates the file for a moment. An installed
  // lesson's folder cannot be written: the place is kept in the user's state
  // folder instead.
  if (!isWritableLessonFile(ctx.p, s.subroutineFile)) {
    s.stopChapter = true;
    return;
  }
  const std::string kept = ownFileName(ctx.p.files, s.subroutineFile, true);
  if (!isUsableFileName(ctx.p, kept)) {
    s.stopChapter = true;
    return;
  }
  const std::string text = s.returnMarker + "\r\n";
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  const int error = replaceFileAtomically(ctx.p.files, kept, bytes);
  if (error != 0) raiseFileError(error, kept);
}

void clearReturnMarkerFile(EngineContext& ctx) {
  EngineState& s = ctx.state;
  s.returnMarker.clear();
  if (s.subroutineFile.empty()) return;
  const std::string kept = ownFileName(ctx.p.files, s.subroutineFile, false);
  if (!fileExists(ctx.p, kept)) return;
  if (!isWritableLessonFile(ctx.p, s.subroutineFile)) {
    s.stopChapter = true;
    return;
  }
  removeFile(ctx.p.files, kept);
}

void quitChapter(EngineContext& ctx) {
  EngineState& s = ctx.state;
  if (s.advancedCommands) {
    if (s.subroutineActive) writeReturnMarkerFile(ctx);
    if (!s.followOnFile.empty()) {
      s.chainPending = true;
      s.currentLine = s.followOnFile;
    }
  }
  s.stopChapter = true;
}

}  // namespace lp
