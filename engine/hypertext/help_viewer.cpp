// The help viewer, the hypertext look-up and the page box they share; a page
// of command lines is run through the media command instead of shown.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "engine/engine_context.h"
#include "engine/hypertext/hypertext.h"
#include "engine/state/engine_state.h"
#include "media/media_command.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/pick_list.h"
#include "platform/toolkit/popup.h"

namespace lp {

namespace {

// Opens page files through a cache in the engine state, and shows their pages in a box or runs
// them as media commands. Both entry points, showHelpFile and lookUpHypertext, go through
// openPageFile, which checks the name, refreshes the cache and reports a bad status. They then
// hand an index position to showIndexedPage, which unpacks the page for showTextPage. Each keeps
// its own shared pointer to the opened file, so a refresh of the cache while a page runs cannot
// pull the data away.
constexpr int kTopicListWidth = 30;

// CACHE holds FILENAME as it is on disk now.
void refreshPageFile(Platform& p, PageFileCache& cache, const std::string& fileName,
                     PageFileKind kind) {
  // The stamp on disk is compared at every opening, so a file changed while the program runs is
  // noticed even under the same name.
  if (cache.read && cache.fileName == fileName && fileStamp(p.files, fileName) == cache.stamp) {
    return;
  }
  FileBytes file = readWholeFile(p.files, fileName);
  if (file.dosError != 0) {
    // The cache is emptied before the error is raised, so the old pages are not kept for a file
    // that can no longer be read.
    cache = PageFileCache{};
    raiseFileError(file.dosError, fileName);
  }
  // A new object is filled and the old one is left untouched, because a viewer may still hold it.
  // The bytes stay beside the index, whose offsets point into them.
  auto read = std::make_shared<ReadPageFile>();
  read->bytes = std::move(file.bytes);
  read->status = readPageFile(read->bytes, kind, read->file);
  cache.fileName = fileName;
  cache.stamp = file.stamp;
  // A file with a bad status is cached too: opening it again repeats the message without reading
  // it again.
  cache.read = std::move(read);
}

// The page file CONFIGUREDNAME with its kind's extension, through CACHE;
// nothing, with its message shown, when it cannot be used.
std::shared_ptr<const ReadPageFile> openPageFile(Platform& p, PageFileCache& cache,
                                                 std::string_view configuredName,
                                                 PageFileKind kind) {
  std::string fileName(configuredName);
  fileName += kind == PageFileKind::Help ? ".hlp" : ".hyp";
  // The source is a copy because the target is the same string.
  storeCut(fileName, std::string(fileName), kFileNameChars);
  if (!isUsableFileName(p, fileName)) return nullptr;
  if (!fileExists(p, fileName)) {
    showMessage(p, fileName + " was not found.");
    return nullptr;
  }
  refreshPageFile(p, cache, fileName, kind);
  switch (cache.read->status) {
    case PageFileStatus::Ok:
      return cache.read;
    case PageFileStatus::OldFormat:
      showMessage(p, fileName + " is in the wrong format. Please convert.");
      break;
    case PageFileStatus::NotPageFile:
      showMessage(p, fileName + (kind == PageFileKind::Help ? " is not a Help file."
                                                            : " is not a HyperText file."));
      break;
    case PageFileStatus::Damaged:
      showMessage(p, fileName + " is damaged.");
      break;
  }
  return nullptr;
}

void showIndexedPage(EngineContext& ctx, const ReadPageFile& open, size_t entryIndex) {
  // The position is not checked here; callers pass one taken from this file's own index.
  const PageIndexEntry& entry = open.file.index[entryIndex];
  const auto lines = unpackPage(packedPage(open.bytes, entry), open.file.codeTable);
  showTextPage(ctx, lines, entry.lineCount, entry.width, open.file.textColour,
               open.file.backColour);
}

bool isSingleBlank(std::string_view line) {
  // An entirely empty line does not count as blank here, so it still adds to the height of the
  // box.
  return line == " ";
}

bool isCommandLine(std::string_view line) {
  return pageMediaString(line).has_value();
}

void runPageCommand(EngineContext& ctx, std::string_view mediaString) {
  // The media context is built anew for each command, but the voice state it refers to is the
  // engine's and carries over.
  MediaContext media{ctx.p, ctx.voice};
  runMediaString(media, mediaString);
}

}  // namespace

std::optional<std::string_view> pageMediaString(std::string_view line) {
  // The second character decides: " #PNAME" gives "#PNAME", while "#PNAME" itself is text. The
  // result points into the line and is valid only as long as that is.
  if (isSingleBlank(line) || line.size() < 2 || line[1] != '#') return std::nullopt;
  return line.substr(1);
}

void showTextPage(EngineContext& ctx, std::span<const std::string> lines, int lineCount, int width,
                  uint8_t textColour, uint8_t backColour) {
  Platform& p = ctx.p;
  Display& d = p.display;
  // Only the lines the page has count, however many the index claims.
  const auto c = static_cast<size_t>(std::clamp<int>(lineCount, 0, static_cast<int>(lines.size())));
  const auto shown = lines.first(c);
  if (std::any_of(shown.begin(), shown.end(), [](const auto& l) { return isCommandLine(l); })) {
    // One command line makes the whole page a command page, and its text lines are then skipped.
    // Screen and cursor are put back after the last command, so nothing the commands drew there
    // stays.
    const TextScreen savedScreen = d.out();
    const Cursor savedCursor = d.cursor;
    for (const auto& line : shown)
      if (isCommandLine(line)) runPageCommand(ctx, std::string_view(line).substr(1));
    d.out() = savedScreen;
    d.cursor = savedCursor;
    return;
  }
  int last = 0;  // the last line that is not a single blank
  // Blank lines at the end are left out of the box, those between text lines are kept. If the last
  // text is the fifth line, the box gets five text rows.
  for (size_t i = 0; i < c; ++i)
    if (!isSingleBlank(shown[i])) last = static_cast<int>(i) + 1;
  PopupFrame frame;
  // The box is the text width plus a frame and a blank column on each side: width 40 gives columns
  // 19 to 62, with text in 21 to 60. Five lines give rows 9 to 15, with text in 10 to 14.
  frame.col1 = std::max(1, (78 - width) / 2);
  frame.col2 = std::min(kScreenCols, frame.col1 + width + 3);
  frame.row1 = (24 - last) / 2;
  frame.row2 = frame.row1 + last + 1;
  frame.attr = makeAttr(textColour, backColour);
  frame.frameStyle = 2;
  // Without a box there is nothing to close, so the key wait is skipped as well.
  if (!openPopup(p, frame)) return;
  const int textCol = frame.col1 + 2;
  for (int i = 0; i < last; ++i) {
    // A line longer than the page goes no further than the row's end.
    const std::string_view line = std::string_view(shown[static_cast<size_t>(i)])
                                      .substr(0, static_cast<size_t>(kScreenCols - textCol + 1));
    fastWrite(d, line, textCol, frame.row1 + 1 + i, frame.attr);
  }
  waitForKey(p);
  closePopup(d);
}

void showHelpFile(EngineContext& ctx, std::string_view helpFileName) {
  Platform& p = ctx.p;
  const std::shared_ptr<const ReadPageFile> open =
      openPageFile(p, ctx.state.helpFile, helpFileName, PageFileKind::Help);
  if (!open) return;
  Display& d = p.display;
  const TextScreen savedScreen = d.out();
  const Cursor savedCursor = d.cursor;
  PickListOptions list;
  list.itemWidth = kTopicListWidth;
  // The items keep the order of the index, so the chosen number, which counts from 1, leads back
  // to its entry by subtracting 1.
  for (const auto& entry : open->file.index) list.items.push_back(entry.title);
  while (true) {
    // Each round starts from the screen as it was on entry, so the list is not drawn over what the
    // last round left.
    d.out() = savedScreen;
    d.cursor = savedCursor;
    const auto chosen = runPickList(p, list);
    if (!chosen) break;
    // The list opens again on the topic just shown.
    list.highlighted = *chosen;
    showIndexedPage(ctx, *open, static_cast<size_t>(*chosen - 1));
  }
  d.out() = savedScreen;
  d.cursor = savedCursor;
}

void lookUpHypertext(EngineContext& ctx, std::string_view hypertextFileName,
                     std::string_view word) {
  // Hypertext has its own cache beside that of the help file, so switching between the two does
  // not force either to be read again.
  const std::shared_ptr<const ReadPageFile> open =
      openPageFile(ctx.p, ctx.state.hypertextFile, hypertextFileName, PageFileKind::Hypertext);
  if (!open) return;
  const int found = findPageTitle(open->file, word);
  if (found < 0) {
    showMessage(ctx.p, "That word is not defined.");
    return;
  }
  showIndexedPage(ctx, *open, static_cast<size_t>(found));
}

}  // namespace lp
