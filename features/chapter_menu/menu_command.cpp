// "#M": loads the chapter menu from a menu file, remembers the line after it
// as the command to run when the menu is left, and ends the chapter.
#include <string>
#include <string_view>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "engine/chapter_reader.h"
#include "engine/engine_context.h"
#include "engine/state/engine_state.h"
#include "features/chapter_menu/chapter_menu.h"
#include "features/chapter_menu/menu_file.h"
#include "features/feature_commands.h"
#include "platform/platform.h"

namespace lp {

namespace {

constexpr int kReadError = 100;

// The base name of the argument, at most eight characters, with ".MNU"; with
// "/S" the configuration file's directory in front.
std::string menuFileName(const EngineContext& ctx) {
  std::string_view argument = ctx.state.currentLine;
  const size_t sep = argument.find_last_of("\\/:");
  if (sep != std::string_view::npos) argument = argument.substr(sep + 1);
  const size_t dot = argument.find_last_of('.');
  if (dot != std::string_view::npos) argument = argument.substr(0, dot);
  std::string name(argument.substr(0, kMenuChapterChars));
  name += ".MNU";
  if (ctx.state.filesBesideConfig && !ctx.args.empty()) name = configDirPrefix(ctx.args[0]) + name;
  return name;
}

// Steps up to the loaded menu; a refusal has shown its message.
bool loadMenu(EngineContext& ctx) {
  Platform& p = ctx.p;
  if (ctx.state.menuLoaded) {
    showMessage(p, "Menu has already been created!");
    return false;
  }
  const std::string name = menuFileName(ctx);
  if (!isUsableFileName(p, name)) return false;
  if (!fileExists(p, name)) {
    showMessage(p, name + " was not found.");
    return false;
  }
  const FileBytes file = readWholeFile(p.files, name);
  if (file.dosError != 0) raiseFileError(file.dosError, name);
  MenuParse parse = parseMenuFile(file.bytes);
  switch (parse.status) {
    case MenuStatus::OldFormat:
      showMessage(p, name + " is in the wrong format. Please convert.");
      return false;
    case MenuStatus::NotMenuFile:
      showMessage(p, name + " is not a Menu file.");
      return false;
    case MenuStatus::BadEntryCount:
      showMessage(p, name + " lists " + std::to_string(parse.entryCountByte) +
                         " chapters; a Menu file holds 1 to 20.");
      return false;
    case MenuStatus::TooShort:
      // The block read of the entries fails, as it would on a damaged disk.
      raiseFileError(kReadError, name, readPastEnd(file.bytes.size()));
    case MenuStatus::Ok:
      break;
  }
  ctx.menu = std::move(parse.menu);
  ctx.state.menuLoaded = true;
  return true;
}

}  // namespace

void runMenuCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  // A refused menu still takes the line after it, as a loaded one does.
  loadMenu(ctx);
  s.stopChapter = true;
  if (s.advancedCommands) {
    readChapterLine(ctx);
    storeCut(s.menuCommand, s.currentLine, kMenuCommandChars);
    if (s.currentLine.starts_with("#X") || s.endOfChapter) return;
    if (s.currentLine.starts_with('#')) s.menuCommandPending = true;
  }
  s.currentLine.clear();
}

}  // namespace lp
