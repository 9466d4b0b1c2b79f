// "#QR": the learner's notes and plain text files (append a line, type one
// line or a block of lines, show, copy, delete) and the printer (print a
// file, eject the page). Text files are written with CR LF line ends; lines
// read from them are cut at 255 characters.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_screen.h"
#include "common/field_editor.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/startup/startup.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_line.h"
#include "features/feature_commands.h"
#include "platform/files/dos_files.h"
#include "platform/files/lesson_files.h"
#include "platform/files/lesson_folders.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/printer/printer.h"
#include "platform/termination.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

constexpr int kEntryChars = 60;
constexpr int kMaxEntryLines = 20;
constexpr int kMaxEntryCol = 20;
constexpr int kLastTextRow = 24;
constexpr size_t kMaxReadLine = 255;
constexpr std::string_view kNotReady = " The printer is not ready. ";

// The text before the first comma, removed with the comma; without a comma
// the whole line.
std::string takeField(std::string& line) {
  const size_t comma = line.find(',');
  std::string field = line.substr(0, comma);
  line.erase(0, comma == std::string::npos ? line.size() : comma + 1);
  return field;
}

// A notes file: where the lesson's name leads inside the lesson's folders,
// and where the player keeps it. That is the same place, but for a name
// without a folder in a lesson whose folder cannot be written, which is kept
// under the learner's state folder, as the resume file is, and read from
// there first. A name with a folder stays as typed (and a folder that cannot
// be written stays an error).
struct NotesFile {
  std::string name;
  LessonPlace lesson;
  LessonPlace kept;
  std::string keptName;  // for messages
};

void refuseName(Platform& p, const std::string& name) {
  showMessage(p, "Illegal file name " + name);
}

// The checks every command makes, all of them before anything is opened: no
// wild cards; a name that stays inside the lesson's folders, so that no
// lesson reads, writes or deletes the user's other files (a link is followed
// while it stays inside); and there something of that name or room for a
// new file. FORWRITING: the file is to receive lines.
std::optional<NotesFile> placedNotesFile(Platform& p, const std::string& name, bool forWriting) {
  if (hasWildCards(p, name)) return std::nullopt;
  const std::optional<LessonPlace> place = placeInLessonFolders(p.files, name);
  if (!place) {
    refuseName(p, name);
    return std::nullopt;
  }
  NotesFile file{name, *place, *place, name};
  if (name.find_first_of("\\/:") == std::string::npos) {
    file.kept = ownFilePlace(p.files, name, *place, forWriting);
    if (file.kept != file.lesson) file.keptName = placeName(file.kept);
  }
  // A file only read may be missing wherever it is looked for: a lesson
  // whose folder cannot be written (a zip, a CD) has not written it yet.
  const PlacedKind kind = placedKind(file.kept);
  if (kind == PlacedKind::MissingFolder ||
      (kind == PlacedKind::Missing && forWriting && !canCreateAt(file.kept))) {
    refuseName(p, name);
    return std::nullopt;
  }
  return file;
}

// A name a file can be read from or written to: no folder, device or pipe
// under that name, in the lesson's folder or where it is kept.
std::optional<NotesFile> notesFile(Platform& p, const std::string& name, bool forWriting) {
  std::optional<NotesFile> file = placedNotesFile(p, name, forWriting);
  if (!file) return std::nullopt;
  for (const LessonPlace* place : {&file->lesson, &file->kept}) {
    if (placedKind(*place) == PlacedKind::Other) {
      refuseName(p, name);
      return std::nullopt;
    }
  }
  return file;
}

bool notesFileExists(const NotesFile& file) {
  return placedKind(file.kept) == PlacedKind::RegularFile;
}

// The lines of an existing text file; a read that fails is a run-time error.
std::vector<std::string> readLines(const NotesFile& file) {
  const FileBytes read = readPlacedFile(file.kept, file.keptName);
  if (read.dosError != 0) raiseFileError(read.dosError, file.keptName);
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (size_t i = 0; i < read.bytes.size(); ++i) {
    const char c = static_cast<char>(read.bytes[i]);
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < read.bytes.size() && read.bytes[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      open = false;
      continue;
    }
    // A DOS end-of-file mark ends the text.
    if (c == 0x1A) break;
    if (line.size() < kMaxReadLine) line.push_back(c);
    open = true;
  }
  if (open) lines.push_back(line);
  return lines;
}

// Appends LINES to the file, each with CR LF, all or nothing; a full disk or
// a folder that cannot be written is a run-time error.
void appendLines(const NotesFile& file, const std::vector<std::string>& lines) {
  std::string text;
  // The first write kept elsewhere continues the file the lesson brought.
  if (file.kept != file.lesson && placedKind(file.kept) == PlacedKind::Missing &&
      placedKind(file.lesson) == PlacedKind::RegularFile) {
    const FileBytes brought = readPlacedFile(file.lesson, file.name);
    if (brought.dosError != 0) raiseFileError(brought.dosError, file.name);
    text.assign(brought.bytes.begin(), brought.bytes.end());
  }
  for (const std::string& line : lines) text += line + "\r\n";
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (const int error = appendToPlacedFile(file.kept, bytes); error != 0) {
    raiseFileError(error, file.keptName);
  }
}

std::string trimmed(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

int entryColumn(const EngineState& s) {
  return std::min<int>(s.cursorCol, kMaxEntryCol);
}

void printBytes(Platform& p, const std::string& bytes) {
  if (!printerReady(p) || !printJob(p, bytes)) showMessage(p, kNotReady);
}

void appendLine(EngineContext& ctx) {
  std::string& line = ctx.state.currentLine;
  if (line.find(',') == std::string::npos) return;
  const std::string name = takeField(line);
  if (name.empty()) return;
  if (const std::optional<NotesFile> file = notesFile(ctx.p, name, true))
    appendLines(*file, {line});
}

// Edits the line at (col, row) until a key that ends the entry: Enter, Esc, F10.
uint8_t editEntryLine(Platform& p, std::string& line, int col, int row, bool accents) {
  uint8_t endKey = 0;
  do {
    line.resize(kEntryChars, ' ');
    endKey = 0;
    editLine(p, line, col, row, accents, endKey);
  } while (endKey != keys::kEnter && endKey != keys::kEsc && endKey != keys::kF10);
  return endKey;
}

void showEntryLines(EngineContext& ctx, int col, int row, int count) {
  for (int i = 0; i < count; ++i) {
    fastWrite(ctx.p.display, std::string(kEntryChars, ' '), col, row + i, ctx.p.display.textAttr);
  }
}

void typeOneLine(EngineContext& ctx) {
  EngineState& s = ctx.state;
  std::string& rest = s.currentLine;
  bool accents = false;
  if (rest.find(',') != std::string::npos) accents = takeField(rest).starts_with("F");
  const std::string name = rest;
  if (name.empty()) return;
  const int col = entryColumn(s);
  const int row = s.cursorRow;
  setTextColours(ctx, s.textFg, s.textBg);
  showEntryLines(ctx, col, row, 1);
  const std::optional<NotesFile> file = notesFile(ctx.p, name, true);
  if (!file) return;
  // The file is there once the line is asked for, even if nothing is typed.
  appendLines(*file, {});
  Display& d = ctx.p.display;
  d.cursor.visible = true;
  std::string line;
  editEntryLine(ctx.p, line, col, row, accents);
  line = trimmed(line);
  if (!line.empty()) appendLines(*file, {line});
  s.cursorRow = static_cast<uint8_t>(s.cursorRow + 1);
  placeHardwareCursor(ctx);
  d.cursor.visible = false;
}

bool plainNumber(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void typeLines(EngineContext& ctx) {
  EngineState& s = ctx.state;
  std::string& rest = s.currentLine;
  bool accents = false;
  if (rest.find(',') != std::string::npos) accents = takeField(rest).starts_with("F");
  const std::string countField = takeField(rest).substr(0, 2);
  if (!plainNumber(countField)) return;
  const int count = std::clamp(std::stoi(countField), 1, kMaxEntryLines);
  const std::string name = rest;
  const std::optional<NotesFile> file = name.empty() ? std::nullopt : notesFile(ctx.p, name, true);

  const int col = entryColumn(s);
  int top = s.cursorRow;
  if (top + count > kLastTextRow) top = kLastTextRow - count;
  setTextColours(ctx, s.textFg, s.textBg);
  showEntryLines(ctx, col, top, count);

  Display& d = ctx.p.display;
  d.cursor.visible = true;
  std::vector<std::string> lines(static_cast<size_t>(count));
  int k = 1;
  for (bool entering = true; entering;) {
    std::string& line = lines[static_cast<size_t>(k - 1)];
    line.resize(kEntryChars, ' ');
    uint8_t endKey = 0;
    editLine(ctx.p, line, col, top + k - 1, accents, endKey);
    switch (endKey) {
      case keys::kEnter:
        if (k == count) entering = false;
        ++k;
        break;
      case keys::kUp:
        k = std::max(1, k - 1);
        break;
      case keys::kDown:
        k = std::min(count, k + 1);
        break;
      case keys::kF10:
      case keys::kEsc:
        entering = false;
        break;
      default:
        break;
    }
  }
  d.cursor.visible = false;

  if (file) {
    for (std::string& line : lines) line = trimmed(line);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    appendLines(*file, lines);
  }
  s.cursorRow = static_cast<uint8_t>(top + count);
  placeHardwareCursor(ctx);
}

// The rest of the line names an existing file that passes the checks.
std::optional<NotesFile> existingFile(EngineContext& ctx) {
  const std::string& name = ctx.state.currentLine;
  if (name.empty()) return std::nullopt;
  std::optional<NotesFile> file = notesFile(ctx.p, name, false);
  if (!file || !notesFileExists(*file)) return std::nullopt;
  return file;
}

void showFile(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const std::optional<NotesFile> file = existingFile(ctx);
  if (!file) return;
  const std::vector<std::string> lines = readLines(*file);
  const uint8_t attr = makeAttr(s.textFg, s.textBg);
  int row = s.cursorRow;
  for (const std::string& line : lines) {
    fastWrite(ctx.p.display, std::string_view(line).substr(0, kScreenCols), s.cursorCol, row, attr);
    ++row;
    if (row > kLastTextRow) break;
  }
  s.cursorRow = static_cast<uint8_t>(row);
  placeHardwareCursor(ctx);
}

void copyFile(EngineContext& ctx) {
  std::string& rest = ctx.state.currentLine;
  if (rest.find(',') == std::string::npos) return;
  const std::string sourceName = takeField(rest);
  const std::string destinationName = rest;
  if (sourceName.empty() || destinationName.empty()) return;
  const std::optional<NotesFile> source = notesFile(ctx.p, sourceName, false);
  if (!source) return;
  const std::optional<NotesFile> destination = notesFile(ctx.p, destinationName, true);
  if (!destination || !notesFileExists(*source)) return;
  appendLines(*destination, readLines(*source));
}

void printFile(EngineContext& ctx) {
  const std::optional<NotesFile> file = existingFile(ctx);
  if (!file) return;
  if (!printerReady(ctx.p)) {
    showMessage(ctx.p, kNotReady);
    return;
  }
  // The text cursor's column is the page's left margin.
  const std::string indent(std::clamp<size_t>(ctx.state.cursorCol, 1, kScreenCols), ' ');
  std::string job;
  for (const std::string& line : readLines(*file)) job += indent + line + "\r\n";
  printBytes(ctx.p, job);
}

// Only a file: a directory or device of that name stays.
void deleteFile(EngineContext& ctx) {
  const std::string& name = ctx.state.currentLine;
  if (name.empty()) return;
  if (const std::optional<NotesFile> file = placedNotesFile(ctx.p, name, false)) {
    removePlacedFile(file->kept);
  }
}

void ejectPage(EngineContext& ctx) {
  printBytes(ctx.p, "\f\r\n");
}

}  // namespace

void runNotesCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  const char letter = s.currentLine.empty() ? '\0' : s.currentLine.front();
  if (const size_t comma = s.currentLine.find(','); comma != std::string::npos) {
    s.currentLine.erase(0, comma + 1);
  }
  switch (letter) {
    case 'A':
      return appendLine(ctx);
    case 'I':
      return typeOneLine(ctx);
    case 'T':
      return typeLines(ctx);
    case 'S':
      return showFile(ctx);
    case 'C':
      return copyFile(ctx);
    case 'P':
      return printFile(ctx);
    case 'D':
      return deleteFile(ctx);
    case 'E':
      return ejectPage(ctx);
    default:
      // A letter no sub-command answers to ends the program quietly, with exit code 0.
      endProgram(ctx);
      throw Termination{Termination::Kind::Exit, 0};
  }
}

}  // namespace lp
