// Markers and jumps: finding "@J" labels and "@P" return markers in the
// chapter file, the jump-back stack, the chain to
// another chapter file and the return-marker (resume) file.
#pragma once

#include <string_view>

namespace lp {

struct EngineContext;

// Finds the first line that equals MARKERTEXT, as reading the chapter file
// from its start would (marker lines through the chapter's index); the run
// loop then goes on with the line after it. With TAKERETURNMARKER, a
// matching "@P" line makes its label returnMarker. A missing marker shows its
// message and sets stopChapter; false then.
bool findMarker(EngineContext& ctx, std::string_view markerText, bool takeReturnMarker);

// Continues after the line "@J" + LABEL.
void jumpToLabel(EngineContext& ctx, std::string_view label);
// Continues after the line "@P" + returnMarker.
void jumpToReturnMarker(EngineContext& ctx);
// ARGUMENT is "label,back label": pushes the back label on jumpBackStack and
// jumps to the label; without the comma, the message and stopChapter.
void pushAndJump(EngineContext& ctx, std::string_view argument);
// Jumps to the label on top of jumpBackStack and removes it.
void popAndJump(EngineContext& ctx);
// The navigation bar's Back while a back marker ("#JE") is set: backMarker
// becomes returnMarker, is emptied, and the chapter continues at its "@P"
// line. Does nothing (false) when backMarker is empty.
bool jumpToBackMarker(EngineContext& ctx);
// "#JS": ARGUMENT is "file,label". Names the return-marker file; when it holds
// a return marker, jumps to the label (the resume block).
void startResume(EngineContext& ctx, std::string_view argument);
// Writes returnMarker and a line break to subroutineFile (replaced whole, so a
// crash never leaves it half-written); an unusable name shows its message and
// sets stopChapter.
void writeReturnMarkerFile(EngineContext& ctx);
// "#JZ": empties returnMarker and deletes subroutineFile if it exists.
void clearReturnMarkerFile(EngineContext& ctx);
// The navigation bar's Quit: with the advanced commands, the return-marker
// file when a resume file is active and the chain to followOnFile when one was
// named; then stopChapter.
void quitChapter(EngineContext& ctx);

}  // namespace lp
