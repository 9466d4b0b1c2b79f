// Choosing the configuration file: from the command line, or asked for.
#include <string>

#include "common/directory_picker.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/startup/startup.h"
#include "engine/state/engine_state.h"
#include "platform/files/dos_files.h"
#include "platform/platform.h"

namespace lp {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The file-name prompt over the start screen, with the picker of the
// configuration files of the current directory behind an empty field.
std::string askConfigurationName(EngineContext& ctx) {
  Display& d = ctx.p.display;
  d.cursor.visible = true;
  setTextColours(ctx, 14, 0);
  showStartScreen(d, "* * *  Lernova  Tutorials  * * *", 15, 1);
  return askFileName(ctx.p, "CONFIGURATION", "*.CNF", true, false);
}

// The extensions of the quiz player's question files.
bool isQuestionFile(std::string_view name) {
  const std::string ext = splitDosName(name).ext;
  return equalsIgnoringCase(ext, ".QIZ") || equalsIgnoringCase(ext, ".MLT") ||
         equalsIgnoringCase(ext, ".TST");
}

// The message box and the line on standard error for a file that is not one
// this program plays; the program then ends.
bool refuseStart(EngineContext& ctx, const std::string& name, const std::string& what) {
  showMessage(ctx.p, name + " is " + what + ".");
  ctx.p.failure = {name, what};
  return false;
}

}  // namespace

void setCommandSetFlags(EngineState& s, uint8_t formatByte) {
  switch (formatByte) {
    case 2:
    case 3:
      s.reducedCommands = true;
      break;
    case 14:
      s.extendedCommands = true;
      break;
    case 5:
    case 24:
      s.extendedCommands = true;
      s.advancedCommands = true;
      break;
    default:
      break;
  }
}

bool chooseConfiguration(EngineContext& ctx) {
  std::string name;
  if (!ctx.args.empty()) {
    name = ctx.args.front();
  } else {
    const std::string answer = askConfigurationName(ctx);
    if (answer.empty()) return false;
    name = splitDosName(answer).name + ".CNF";
    if (!isUsableFileName(ctx.p, name)) {
      ctx.p.failure = {name, "not a usable file name"};
      return false;
    }
  }
  const std::string typed = name;
  if (!equalsIgnoringCase(splitDosName(name).ext, ".CNF")) name += ".cnf";
  // The name as typed is there, but is a folder or the quiz player's: say so.
  if (!fileExists(ctx.p, name) && isFolder(ctx.p, typed)) {
    return refuseStart(ctx, typed, "a folder, not a lesson configuration");
  }
  if (!fileExists(ctx.p, name) && isQuestionFile(typed) && fileExists(ctx.p, typed)) {
    return refuseStart(ctx, typed, "a question file: quizplay plays it");
  }
  if (!fileExists(ctx.p, name)) {
    showMessage(ctx.p, name + " was not found.");
    ctx.p.failure = {name, "not found"};
    return false;
  }
  if (isFolder(ctx.p, name)) return refuseStart(ctx, name, "a folder, not a lesson configuration");
  bool error = false;
  uint8_t formatByte = 0;
  readConfiguration(ctx, name, error, formatByte);
  if (error) return false;
  setCommandSetFlags(ctx.state, formatByte);
  return true;
}

}  // namespace lp
