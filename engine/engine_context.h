// The references every script handler works with: the platform, the engine
// state, the lesson settings, the voice state, the chapter menu, the command
// table and the program's own arguments; and what runs after the first
// chapter. The main routine fills it from the layers above the engine.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/interpreter/command_table.h"

namespace lp {

struct Platform;
struct EngineState;
struct LessonSettings;
struct VoiceState;
struct ChapterMenu;

struct EngineContext {
  Platform& p;
  EngineState& state;
  LessonSettings& settings;
  VoiceState& voice;
  ChapterMenu& menu;                  // filled by "#M", shown by the chapter menu loop
  const CommandTable& commands;       // the engine's rows and those of the features
  std::span<const std::string> args;  // the program's own arguments (configuration file, "/S")
  uint8_t startAttr = 0x07;           // the text attribute the program started with
  void (*afterFirstChapter)(EngineContext&) = nullptr;  // the chapter menu loop, say
};

}  // namespace lp
