// "#QR": the learner's notes and plain text files (append a line, type one
// line or a block of lines, show, copy, delete) and the printer (print a
// file, eject the page). Text files are written with CR LF line ends; lines
// read from them are cut at 255 characters.
#include <algorithm>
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

// The lesson's files stay on the lesson's drives: a name leading out of them
// is refused as a bad name is, so that no lesson reads, writes or deletes the
// user's other files.
bool insideDrives(Platform& p, const std::string& name) {
  if (isInsideDrives(p.files, name)) return true;
  showMessage(p, "Illegal file name " + name);
  return false;
}

// A name a file can be read from or written to: the checks every command
// makes, inside the lesson's drives, and no directory or device under that name.
bool usableName(Platform& p, const std::string& name) {
  if (!isUsableFileName(p, name) || !insideDrives(p, name)) return false;
  if (!fileExists(p, name) || isRegularFile(p.files, name)) return true;
  showMessage(p, "Illegal file name " + name);
  return false;
}

// Where a notes file named without a folder is kept: in the lesson's folder
// while it can be written; in an installed, read-only lesson, under the
// learner's state folder, as the resume file is, and read from there first.
// A name with a folder stays as typed (and a folder that cannot be written
// stays an error).
std::string keptName(Platform& p, const std::string& name, bool forWriting) {
  if (name.find_first_of("\\/:") != std::string::npos) return name;
  return ownFileName(p.files, name, forWriting);
}

bool notesFileExists(Platform& p, const std::string& name) {
  return fileExists(p, keptName(p, name, false));
}

// The lines of an existing text file; a read that fails is a run-time error.
std::vector<std::string> readLines(Platform& p, const std::string& name) {
  const std::string kept = keptName(p, name, false);
  const FileBytes file = readWholeFile(p.files, kept);
  if (file.dosError != 0) raiseFileError(file.dosError, kept);
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (size_t i = 0; i < file.bytes.size(); ++i) {
    const char c = static_cast<char>(file.bytes[i]);
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < file.bytes.size() && file.bytes[i + 1] == '\n') ++i;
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
void appendLines(Platform& p, const std::string& name, const std::vector<std::string>& lines) {
  const std::string kept = keptName(p, name, true);
  std::string text;
  // The first write kept elsewhere continues the file the lesson brought.
  if (kept != name && !fileExists(p, kept) && fileExists(p, name)) {
    const FileBytes brought = readWholeFile(p.files, name);
    if (brought.dosError != 0) raiseFileError(brought.dosError, name);
    text.assign(brought.bytes.begin(), brought.bytes.end());
  }
  for (const std::string& line : lines) text += line + "\r\n";
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (const int error = appendToFile(p.files, kept, bytes); error != 0) raiseFileError(error, kept);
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
  if (name.empty() || !usableName(ctx.p, name)) return;
  appendLines(ctx.p, name, {line});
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
  if (!usableName(ctx.p, name)) return;
  // The file is there once the line is asked for, even if nothing is typed.
  appendLines(ctx.p, name, {});
  Display& d = ctx.p.display;
  d.cursor.visible = true;
  std::string line;
  editEntryLine(ctx.p, line, col, row, accents);
  line = trimmed(line);
  if (!line.empty()) appendLines(ctx.p, name, {line});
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
  const bool save = !name.empty() && usableName(ctx.p, name);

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

  if (save) {
    for (std::string& line : lines) line = trimmed(line);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    appendLines(ctx.p, name, lines);
  }
  s.cursorRow = static_cast<uint8_t>(top + count);
  placeHardwareCursor(ctx);
}

// The rest of the line names an existing file that passes the checks.
bool existingFile(EngineContext& ctx, std::string& name) {
  name = ctx.state.currentLine;
  return !name.empty() && usableName(ctx.p, name) && notesFileExists(ctx.p, name);
}

void showFile(EngineContext& ctx) {
  EngineState& s = ctx.state;
  std::string name;
  if (!existingFile(ctx, name)) return;
  const std::vector<std::string> lines = readLines(ctx.p, name);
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
  const std::string source = takeField(rest);
  const std::string destination = rest;
  if (source.empty() || destination.empty()) return;
  if (!usableName(ctx.p, source) || !usableName(ctx.p, destination)) return;
  if (!notesFileExists(ctx.p, source)) return;
  appendLines(ctx.p, destination, readLines(ctx.p, source));
}

void printFile(EngineContext& ctx) {
  std::string name;
  if (!existingFile(ctx, name)) return;
  if (!printerReady(ctx.p)) {
    showMessage(ctx.p, kNotReady);
    return;
  }
  // The text cursor's column is the page's left margin.
  const std::string indent(std::clamp<size_t>(ctx.state.cursorCol, 1, kScreenCols), ' ');
  std::string job;
  for (const std::string& line : readLines(ctx.p, name)) job += indent + line + "\r\n";
  printBytes(ctx.p, job);
}

void deleteFile(EngineContext& ctx) {
  const std::string& name = ctx.state.currentLine;
  if (name.empty() || !isUsableFileName(ctx.p, name) || !insideDrives(ctx.p, name)) return;
  if (!notesFileExists(ctx.p, name)) return;
  // Only a file: a directory or device of that name stays.
  const std::string kept = keptName(ctx.p, name, false);
  if (isRegularFile(ctx.p.files, kept)) removeFile(ctx.p.files, kept);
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
