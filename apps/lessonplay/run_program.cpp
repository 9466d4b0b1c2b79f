// The lesson player's steps: state, "/S", the self-check, the configuration,
// the settings, the lesson and the end.
#include "apps/lessonplay/run_program.h"

#include <string>

#include "apps/lessonplay/lesson_commands.h"
#include "apps/shared/player_main.h"
#include "common/message_box.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/lesson_settings.h"
#include "engine/startup/startup.h"
#include "engine/state/engine_state.h"
#include "features/chapter_menu/chapter_menu.h"
#include "media/voice_state.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

int runProgram(Platform& p, const PlatformOptions& options, std::string_view selfPath,
               uint8_t startAttr) {
  const std::span<const std::string> programArgs = options.programArgs;
  EngineState state;
  LessonSettings settings;
  VoiceState voice;
  ChapterMenu menu;
  const CommandTable commands = lessonCommandTable();
  EngineContext ctx{p, state, settings, voice, menu, commands, programArgs, startAttr};
  connectLessonFeatures(ctx);

  // Only a capital "/S" counts.
  if (programArgs.size() >= 2 && programArgs[1] == "/S") state.filesBesideConfig = true;
  if (options.scrambleOffsets) {
    state.givenScrambleOffsets =
        ScrambleOffsets{options.scrambleOffsets->first, options.scrambleOffsets->second};
  }

  if (options.startChapter) {
    state.startChapter = *options.startChapter;
    state.startPage = static_cast<int16_t>(options.startPage);
  }

  warnIfProgramModified(p, selfPath);

  p.display.cursor.visible = false;
  setTextColours(ctx, 7, 0);
  clearScreen(p.display, makeAttr(7, 0));

  if (chooseConfiguration(ctx)) {
    p.display.cursor.visible = false;
    setDefaultSettings(settings);
    // What an author's tool has to say (lnkit play's build error) comes first.
    if (options.message) showMessage(p, *options.message);
    runLesson(ctx);
  }
  endProgram(ctx);
  return 0;
}

}  // namespace lp
