// Choosing the configuration file: from the command line, or asked for.
#include <optional>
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

// A file that is not one this program plays: said in the message box, and
// on standard error once the program has ended.
StartProblem notPlayable(const std::string& name, const std::string& what) {
  return {name + " is " + what + ".", {name, what}};
}

// What an existing file that is not named .CNF is, said in its own words.
StartProblem whatItIs(const DosFiles& files, const std::string& given) {
  if (dosIsDirectory(files, given))
    return notPlayable(given, "a folder, not a lesson configuration");
  if (isQuestionFile(given)) return notPlayable(given, "a question file: quizplay plays it");
  // No configuration is large: a large file is not read to learn that.
  const std::optional<FileStamp> stamp = fileStamp(files, given);
  if (stamp && stamp->size <= kMaxConfigBytes) {
    const FileBytes file = readWholeFile(files, given);
    if (file.dosError == 0 && file.bytes.size() > kConfigRecordBytes &&
        looksLikeConfiguration(file.bytes)) {
      return notPlayable(given, "a lesson configuration without the extension .CNF");
    }
  }
  return notPlayable(given, "not a lesson configuration");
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

std::string findConfiguration(const DosFiles& files, const std::string& given,
                              StartProblem& problem) {
  std::string name = given;
  if (!equalsIgnoringCase(splitDosName(name).ext, ".CNF")) name += ".cnf";
  if (dosFileExists(files, name)) {
    if (dosIsDirectory(files, name))
      problem = notPlayable(name, "a folder, not a lesson configuration");
    return name;
  }
  // The name as given is there: it is another kind of file, or a folder.
  if (name != given && dosFileExists(files, given)) {
    problem = whatItIs(files, given);
  } else {
    problem = {name + " was not found.", {name, "not found"}};
  }
  return name;
}

FailureReport configurationStartFailure(const DosFiles& files, const std::string& given) {
  StartProblem problem;
  const std::string name = findConfiguration(files, given, problem);
  if (!problem.empty()) return problem.failure;
  ConfigParse parse;
  return checkConfigurationBytes(name, readWholeFile(files, name), parse).failure;
}

bool chooseConfiguration(EngineContext& ctx) {
  std::string given;
  if (!ctx.args.empty()) {
    given = ctx.args.front();
  } else {
    const std::string answer = askConfigurationName(ctx);
    if (answer.empty()) return false;
    given = splitDosName(answer).name + ".CNF";
    if (!isUsableFileName(ctx.p, given)) {
      ctx.p.failure = {given, "not a usable file name"};
      return false;
    }
  }
  StartProblem problem;
  const std::string name = findConfiguration(ctx.p.files, given, problem);
  if (!problem.empty()) {
    showMessage(ctx.p, problem.message);
    ctx.p.failure = problem.failure;
    return false;
  }
  bool error = false;
  uint8_t formatByte = 0;
  readConfiguration(ctx, name, error, formatByte);
  if (error) return false;
  setCommandSetFlags(ctx.state, formatByte);
  return true;
}

}  // namespace lp
