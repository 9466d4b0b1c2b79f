// The chapter file reader: finding a chapter's file, recognising its
// signature, handing out its lines (descrambled when needed) and going back
// a page.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace lp {

struct EngineContext;

enum class ChapterSignature { Plain, OlderScrambled, NewerScrambled, OldFormat };

// The kind of chapter file its first four bytes name; a file shorter than
// four bytes is plain.
ChapterSignature classifyChapterSignature(std::span<const uint8_t> bytes);

// chapterFileName with ".bin", else ".chp", appended; the message and
// stopChapter when neither exists.
void findChapterFile(EngineContext& ctx);
// checkChapterSignature, then openChapterText unless that stopped the chapter.
void openChapter(EngineContext& ctx);
void checkChapterSignature(EngineContext& ctx);
void openChapterText(EngineContext& ctx);
// The next line into currentLine; endOfChapter once the reader stands at the end.
void readChapterLine(EngineContext& ctx);
// Places the reader after the first line equal to MARKER, a line kept in the
// index ("@..."), as a search from the file's start would: currentLine holds
// it and endOfChapter says whether it was the last. False when the file has
// no such line (the reader then stands anywhere).
bool seekChapterMarker(EngineContext& ctx, std::string_view marker);
// The same for the first such line from the reader's place on, as reading on
// would find it.
bool seekChapterMarkerOnwards(EngineContext& ctx, std::string_view marker);
// Back to the start of the page before the current one, by the "%" lines counted.
void rewindToPreviousPage(EngineContext& ctx);
// The next line read is the file's first, the signature line included.
void restartChapterFile(EngineContext& ctx);
void closeChapterFile(EngineContext& ctx);

}  // namespace lp
