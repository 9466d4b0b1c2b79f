// Reading the configuration file into the engine state.
#include <string>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "engine/configuration.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/startup/startup.h"
#include "engine/state/engine_state.h"
#include "platform/platform.h"

namespace lp {

namespace {

constexpr int kReadError = 100;

// An empty name stays empty, since a prefix would turn it into a bare directory. The cut comes
// after the prefix is added, so a long directory costs characters at the end of the name.
void storeName(EngineContext& ctx, std::string& field, const std::string& name) {
  // "/S" puts the configuration file's directory in front of the names it holds.
  if (ctx.state.filesBesideConfig && !name.empty() && !ctx.args.empty()) {
    storeCut(field, configDirPrefix(ctx.args.front()) + name, kFileNameChars);
  } else {
    storeCut(field, name, kFileNameChars);
  }
}

}  // namespace

// The checks run from read error to signature to record, and PARSE is filled only once the
// signature fits. A problem with a run-time error carries an empty message; the others carry the
// text for the message box.
StartProblem checkConfigurationBytes(const std::string& name, const FileBytes& file,
                                     ConfigParse& parse) {
  if (file.dosError != 0) return {"", {name, plainCause(file.dosError)}, file.dosError};
  if (!looksLikeConfiguration(file.bytes)) {
    return {name + " is not a lesson configuration.", {name, "not a lesson configuration"}};
  }
  parse = parseConfiguration(file.bytes);
  // A record that ends early counts as a read error, not as a wrong format.
  if (parse.status == ConfigStatus::TooShort)
    return {"", {name, readPastEnd(file.bytes.size())}, kReadError};
  if (parse.status == ConfigStatus::OlderLayout) {
    return {"Wrong format. Please update " + name + " with LNAUTHOR \"Configure\" option",
            {name, "a configuration of the older layout (update it)"}};
  }
  return {};
}

void readConfiguration(EngineContext& ctx, const std::string& name, bool& error,
                       uint8_t& formatByte) {
  error = false;
  ConfigParse parse;
  const StartProblem problem =
      checkConfigurationBytes(name, readWholeFile(ctx.p.files, name), parse);
  // Run-time errors are raised before the message box is reached, because their message is empty.
  if (problem.runTimeError != 0) raiseFileError(problem.runTimeError, name, problem.failure.cause);
  // Leaves before any state is changed; ERROR makes chooseConfiguration return false without
  // setting the command-set flags.
  if (!problem.empty()) {
    showMessage(ctx.p, problem.message);
    ctx.p.failure = problem.failure;
    error = true;
    return;
  }
  const Configuration& c = parse.config;
  // Without a format byte the value is 0, for which setCommandSetFlags sets no flag.
  formatByte = c.formatByte.value_or(0);
  EngineState& s = ctx.state;
  s.normalFg = c.normalFg;
  s.normalBg = c.normalBg;
  s.highlightFg = c.highlightFg;
  s.highlightBg = c.highlightBg;
  // A start chapter that is already set takes precedence over the configuration's own, and gets
  // the same directory prefix.
  storeName(ctx, s.chapterFileName, s.startChapter.empty() ? c.chapterFileName : s.startChapter);
  storeName(ctx, s.helpFileName, c.helpFileName);
  storeName(ctx, s.hypertextFileName, c.hypertextFileName);
  storeName(ctx, s.screenFileName, c.screenFileName);
  setTextColours(ctx, s.normalFg, s.normalBg);
}

}  // namespace lp
