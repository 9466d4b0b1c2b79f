// The chapter run loop, the chain to another chapter file and the
// per-chapter reset.
#include <string>

#include "engine/chapter_reader.h"
#include "engine/engine_context.h"
#include "engine/interpreter/interpreter.h"
#include "engine/state/engine_state.h"
#include "platform/files/dos_files.h"
#include "platform/platform.h"
#include "platform/screen/screen_slots.h"

namespace lp {

void resetChapterState(EngineContext& ctx) {
  EngineState& s = ctx.state;
  s.typingClick = false;
  s.typingSlow = false;
  s.returnMarker.clear();
  s.virtualMode = false;
  setActiveScreen(ctx.p.display, 0);
  s.subroutineActive = false;
  s.backMarkerSet = false;
  s.backMarker.clear();
  s.pageCount = 0;
  s.chainPending = false;
  s.followOnFile.clear();
}

namespace {

// A start page the chapter does not have is the author's mistake on the
// command line: said, with the pages there are, and ended as a wrong option.
void refuseStartPastEnd(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const size_t pages = s.chapter.index.pageMarks.size() + 1;
  ctx.p.failure = {s.chapterFileName,
                   "--start page " + std::to_string(s.startPage) +
                       " is past the chapter's end: it has " + std::to_string(pages) +
                       (pages == 1 ? " page" : " pages"),
                   kUsageExit};
  s.startPage = 0;
  resetChapterState(ctx);
  closeChapterFile(ctx);
}

}  // namespace

void runChapter(EngineContext& ctx) {
  EngineState& s = ctx.state;
  s.chainFailed = false;
  s.stopChapter = false;
  s.endOfChapter = false;
  findChapterFile(ctx);
  if (s.stopChapter) {
    resetChapterState(ctx);
    return;
  }
  openChapter(ctx);
  if (s.stopChapter) {
    resetChapterState(ctx);
    closeChapterFile(ctx);
    return;
  }
  // A start at page n goes on after the chapter's (n-1)-th "%" line, as Back
  // from page n + 1 would.
  if (s.startPage > 1) {
    s.pageCount = s.startPage;
    rewindToPreviousPage(ctx);
    if (s.stopChapter) {
      refuseStartPastEnd(ctx);
      return;
    }
  }
  s.startPage = 0;
  do {
    readChapterLine(ctx);
    if (s.endOfChapter) s.stopChapter = true;  // the last line is still handled
    dispatchLine(ctx);
    if (s.chainPending) chainToNamedChapter(ctx);
  } while (!s.stopChapter);
  if (!s.chainFailed) {
    resetChapterState(ctx);
    closeChapterFile(ctx);
  }
}

void chainToNamedChapter(EngineContext& ctx) {
  EngineState& s = ctx.state;
  // A name is only taken from a line that its handling left without a comma;
  // until then the chain waits for the next line.
  if (s.currentLine.find(',') != std::string::npos) return;
  storeCut(s.chapterFileName, splitDosName(s.currentLine).name, kFileNameChars);
  s.chainFailed = false;
  s.currentLine.clear();
  resetChapterState(ctx);
  closeChapterFile(ctx);
  s.stopChapter = false;
  s.endOfChapter = false;
  findChapterFile(ctx);
  if (!s.stopChapter) openChapter(ctx);
  if (s.stopChapter) {
    resetChapterState(ctx);
    closeChapterFile(ctx);
    s.chainFailed = true;
  }
}

}  // namespace lp
