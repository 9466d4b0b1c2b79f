// The script interpreter: the chapter run loop, the line dispatcher and the
// per-chapter reset.
#pragma once

namespace lp {

struct EngineContext;

// Runs the chapter named by chapterFileName until stopChapter is set.
void runChapter(EngineContext& ctx);
// Handles currentLine once, by its kind.
void dispatchLine(EngineContext& ctx);
// A line beginning with "#", through the command table.
void runCommand(EngineContext& ctx);
// Clears what lasts one chapter only.
void resetChapterState(EngineContext& ctx);
// Switches the run loop to the chapter file named by currentLine.
void chainToNamedChapter(EngineContext& ctx);
// The physical screen again, the Virtual Mode message, and the chapter ends.
void refuseInVirtualMode(EngineContext& ctx);

}  // namespace lp
