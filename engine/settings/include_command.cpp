// "#I": loads an include settings file over the lesson settings.
#include <string>
#include <string_view>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "engine/command_handlers.h"
#include "engine/engine_context.h"
#include "engine/lesson_settings.h"
#include "engine/settings/include_file.h"
#include "engine/state/engine_state.h"
#include "media/voice_setup.h"
#include "media/voice_state.h"
#include "platform/platform.h"

namespace lp {

namespace {

constexpr size_t kIncludeNameChars = 20;
constexpr int kReadError = 100;

// The name part of the argument (drive, directory and extension dropped) with
// ".INC": an include file is always looked for in the current directory.
std::string includeFileName(std::string_view argument) {
  const size_t sep = argument.find_last_of("\\/:");
  std::string_view base = sep == std::string_view::npos ? argument : argument.substr(sep + 1);
  const size_t dot = base.find_last_of('.');
  if (dot != std::string_view::npos) base = base.substr(0, dot);
  std::string name = std::string(base) + ".INC";
  if (name.size() > kIncludeNameChars) name.resize(kIncludeNameChars);
  return name;
}

}  // namespace

void runIncludeCommand(EngineContext& ctx) {
  Platform& p = ctx.p;
  const std::string name = includeFileName(ctx.state.currentLine);
  if (!isUsableFileName(p, name)) return;
  if (!fileExists(p, name)) {
    showMessage(p, "Include file " + name + " was not found.");
    return;
  }
  const FileBytes file = readWholeFile(p.files, name);
  if (file.dosError != 0) raiseFileError(file.dosError, name);
  IncludeParse parse = parseIncludeFile(file.bytes);
  switch (parse.status) {
    case IncludeStatus::OldFormat:
      showMessage(p, "The " + name + " format is no longer supported. Please re-create.");
      return;
    case IncludeStatus::NotIncludeFile:
      showMessage(p, name + " is not an Include file.");
      return;
    case IncludeStatus::TooShort:
      raiseFileError(kReadError, name, readPastEnd(file.bytes.size()));
    case IncludeStatus::Ok:
      break;
  }
  // Every field is replaced at once: an empty text in the file stays empty.
  ctx.settings = std::move(parse.settings);
  // The calibration form reaches the voice state that the set-up reads.
  ctx.voice.calibrationMode = ctx.settings.voiceCalibrationForm;
  if (ctx.settings.voiceOnInclude && !ctx.voice.voiceReady) setUpVoice(ctx.p, ctx.voice);
}

}  // namespace lp
