// The references every script handler works with: the platform, the engine
// state, the lesson settings, the voice state, the chapter menu and the
// program's own arguments.
#pragma once

#include <cstdint>
#include <span>
#include <string>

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
  std::span<const std::string> args;  // the program's own arguments (configuration file, "/S")
  uint8_t startAttr = 0x07;           // the text attribute the program started with
};

}  // namespace lp
