// Chapter files: finding, signature check, line reading and going back a page.
#include "engine/chapter_reader.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "engine/chapter_scramble.h"
#include "engine/engine_context.h"
#include "engine/scramble_recovery.h"
#include "engine/state/engine_state.h"
#include "platform/platform.h"

namespace lp {

namespace {

bool startsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, 4>& signature) {
  return bytes.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), bytes.begin());
}

// The file's bytes, read whole; an existing file that cannot be read ends the
// program with the system's error code.
std::vector<uint8_t> readChapterBytes(EngineContext& ctx) {
  FileBytes file = readWholeFile(ctx.p.files, ctx.state.chapterFileName);
  if (file.dosError != 0) raiseFileError(file.dosError, ctx.state.chapterFileName);
  return std::move(file.bytes);
}

void loadChapterBytes(OpenChapter& chapter, std::vector<uint8_t> bytes) {
  chapter.bytes = std::move(bytes);
  chapter.lines = ChapterLines(chapter.bytes);
  chapter.index = ChapterIndex{};
  chapter.loaded = true;
}

// Reads on from where the index ends until STOP holds or the text ends.
template <typename Stop>
void readOnUnindexed(EngineContext& ctx, Stop stop) {
  OpenChapter& c = ctx.state.chapter;
  c.lines.seek(c.index.indexedTo);
  while (!c.index.complete && !c.lines.atEnd()) {
    readChapterLine(ctx);
    if (stop()) return;
  }
}

// The reader just after the line LINE that ends at AFTER.
void standAfter(EngineContext& ctx, size_t after, std::string_view line) {
  EngineState& s = ctx.state;
  s.chapter.lines.seek(after);
  s.currentLine.assign(line);
  s.endOfChapter = s.chapter.lines.atEnd();
}

// Back to the page mark COUNT through the index, as rewindToPreviousPage
// would find it by reading; false when the file has fewer.
bool seekPageMark(EngineContext& ctx, size_t count) {
  ChapterIndex& index = ctx.state.chapter.index;
  if (!indexedPageMark(index, count)) {
    readOnUnindexed(ctx, [&] { return index.pageMarks.size() >= count; });
  }
  const std::optional<size_t> after = indexedPageMark(index, count);
  if (after) standAfter(ctx, *after, "%");
  return after.has_value();
}

// The reader at the first script line, as after opening the file.
void startChapterText(EngineContext& ctx) {
  EngineState& s = ctx.state;
  s.chapter.lines.restart();
  s.stopChapter = false;
  s.pageCount = 0;
  s.hyperButtonCount = 0;
  if (s.scrambledChapter) readChapterLine(ctx);  // the signature line
}

// The offsets of a scrambled chapter: the ones given on the command line, or
// else the ones its bytes show, traced when they are not our own.
ScrambleOffsets chooseScrambleOffsets(EngineContext& ctx) {
  EngineState& s = ctx.state;
  if (s.givenScrambleOffsets) return *s.givenScrambleOffsets;
  const RecoveredOffsets found = recoverScrambleOffsets(s.chapter.bytes);
  if (found.recovered) {
    ctx.p.trace.line("scramble " + offsetsText(found.offsets));
  }
  return found.offsets;
}

}  // namespace

ChapterSignature classifyChapterSignature(std::span<const uint8_t> bytes) {
  if (startsWith(bytes, kOlderScrambledSignature)) return ChapterSignature::OlderScrambled;
  if (startsWith(bytes, kNewerScrambledSignature)) return ChapterSignature::NewerScrambled;
  if (startsWith(bytes, kOldChapterSignature)) return ChapterSignature::OldFormat;
  return ChapterSignature::Plain;
}

namespace {

// The chapter file's full name: NAME with the first extension that exists.
std::optional<std::string> existingChapterFile(Platform& p, const std::string& name) {
  for (const char* ext : {".bin", ".chp"}) {
    if (fileExists(p, name + ext)) return name + ext;
  }
  return std::nullopt;
}

}  // namespace

void findChapterFile(EngineContext& ctx) {
  EngineState& s = ctx.state;
  if (const std::optional<std::string> found = existingChapterFile(ctx.p, s.chapterFileName)) {
    storeCut(s.chapterFileName, *found, kFileNameChars);
    return;
  }
  // A lesson started from another folder without "/S" finds its chapters
  // beside the configuration: say so, since the learner can mend it.
  const bool besideConfig =
      !s.filesBesideConfig && !ctx.args.empty() && !configDirPrefix(ctx.args.front()).empty() &&
      existingChapterFile(ctx.p, configDirPrefix(ctx.args.front()) + s.chapterFileName);
  if (besideConfig) {
    showMessage(ctx.p, "I cannot find the file " + s.chapterFileName +
                           "; /S plays the lesson from its folder");
    ctx.p.failure = {s.chapterFileName,
                     "not found here, but beside the configuration: /S plays the lesson from "
                     "its own folder"};
  } else {
    showMessage(ctx.p, "I cannot find the file " + s.chapterFileName);
    ctx.p.failure = {s.chapterFileName, "not found"};
  }
  s.stopChapter = true;
}

void openChapter(EngineContext& ctx) {
  checkChapterSignature(ctx);
  if (!ctx.state.stopChapter) openChapterText(ctx);
}

void checkChapterSignature(EngineContext& ctx) {
  EngineState& s = ctx.state;
  s.scrambledChapter = false;
  // The text reader takes these same bytes, so the file is read only once.
  loadChapterBytes(s.chapter, readChapterBytes(ctx));
  s.chapter.open = false;
  s.chapter.offsets = kDefaultScrambleOffsets;
  switch (classifyChapterSignature(s.chapter.bytes)) {
    case ChapterSignature::OlderScrambled:
      s.scrambledChapter = true;
      s.chapter.offsets = chooseScrambleOffsets(ctx);
      break;
    case ChapterSignature::NewerScrambled:
      s.scrambledChapter = true;
      s.chapter.offsets = chooseScrambleOffsets(ctx);
      s.extendedCommands = true;
      s.advancedCommands = true;
      break;
    case ChapterSignature::OldFormat:
      s.chapter = OpenChapter{};
      showMessage(ctx.p, "This file structure is no longer supported. Please convert.");
      ctx.p.failure = {s.chapterFileName, "a chapter of an older structure (convert it)"};
      s.stopChapter = true;
      break;
    case ChapterSignature::Plain:
      break;
  }
}

void openChapterText(EngineContext& ctx) {
  EngineState& s = ctx.state;
  if (!s.chapter.loaded) loadChapterBytes(s.chapter, readChapterBytes(ctx));
  s.chapter.open = true;
  startChapterText(ctx);
}

void readChapterLine(EngineContext& ctx) {
  EngineState& s = ctx.state;
  OpenChapter& c = s.chapter;
  const size_t start = c.lines.position();
  c.lines.readLine(s.currentLine);
  const bool atEnd = c.lines.atEnd();
  if (atEnd) s.endOfChapter = true;
  if (s.scrambledChapter) descrambleLine(s.currentLine, c.offsets);
  noteChapterLine(c.index, start, c.lines.position(), s.currentLine, atEnd);
}

namespace {

// After the first marker line equal to MARKER that starts at FROM or later.
bool seekMarkerFrom(EngineContext& ctx, std::string_view marker, size_t from) {
  EngineState& s = ctx.state;
  if (const std::optional<size_t> after = indexedMarkerFrom(s.chapter.index, marker, from)) {
    standAfter(ctx, *after, marker);
    return true;
  }
  // Every marker line before indexedTo is indexed, and the reader never
  // stands past indexedTo, so the first match from there on is the one.
  bool found = false;
  readOnUnindexed(ctx, [&] { return found = s.currentLine == marker; });
  return found;
}

}  // namespace

bool seekChapterMarker(EngineContext& ctx, std::string_view marker) {
  return seekMarkerFrom(ctx, marker, 0);
}

bool seekChapterMarkerOnwards(EngineContext& ctx, std::string_view marker) {
  EngineState& s = ctx.state;
  // Reading on only ever sets the end of the chapter, never clears it.
  const bool wasAtEnd = s.endOfChapter;
  const bool found = seekMarkerFrom(ctx, marker, s.chapter.lines.position());
  s.endOfChapter = s.endOfChapter || wasAtEnd;
  return found;
}

void rewindToPreviousPage(EngineContext& ctx) {
  EngineState& s = ctx.state;
  // After the reader has moved back it no longer stands at the end, even when
  // the page left was the last one.
  s.endOfChapter = false;
  if (s.pageCount <= 1) {
    startChapterText(ctx);
    return;
  }
  const int16_t target = static_cast<int16_t>(s.pageCount - 1);
  const int16_t before = s.pageCount;
  startChapterText(ctx);
  if (seekPageMark(ctx, static_cast<size_t>(target))) {
    s.pageCount = target;
    return;
  }
  // Too few pages: read the whole text as before, so the reader ends where it always did.
  startChapterText(ctx);
  int16_t found = 0;
  while (found < target) {
    if (s.chapter.lines.atEnd()) {
      s.pageCount = before;
      s.stopChapter = true;
      return;
    }
    readChapterLine(ctx);
    if (s.currentLine == "%") ++found;
  }
  s.endOfChapter = s.chapter.lines.atEnd();
  s.pageCount = target;
}

void restartChapterFile(EngineContext& ctx) {
  ctx.state.chapter.lines.restart();
}

void closeChapterFile(EngineContext& ctx) {
  ctx.state.chapter = OpenChapter{};
}

}  // namespace lp
