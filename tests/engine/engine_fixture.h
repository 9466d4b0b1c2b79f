// A lesson engine on the fake front end: the records a handler works on,
// constructed fresh for each test.
#pragma once

#include <string>
#include <vector>

#include "apps/lessonplay/lesson_commands.h"
#include "engine/engine_context.h"
#include "engine/lesson_settings.h"
#include "engine/state/engine_state.h"
#include "features/chapter_menu/chapter_menu.h"
#include "media/voice_state.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "tests/support/fake_front_end.h"

namespace lp::test {

struct EngineFixture {
  FakeFrontEnd fe;
  Trace trace;
  Platform p{fe, trace};
  EngineState state;
  LessonSettings settings;
  VoiceState voice;
  ChapterMenu menu;
  std::vector<std::string> args;
  CommandTable commands = lessonCommandTable();
  EngineContext ctx{p, state, settings, voice, menu, commands, args};

  EngineFixture() {
    setDefaultSettings(settings);
    connectLessonFeatures(ctx);
  }

  // The line as a handler finds it.
  void line(const std::string& text) { state.currentLine = text; }
};

}  // namespace lp::test
