// What the quiz player's pieces work on: the platform, the run's voice
// state and the flags of the question file read last, all owned by the
// main routine.
#pragma once

#include "media/media_command.h"
#include "quiz/files/file_description.h"

namespace lp {

struct Platform;
struct VoiceState;

struct QuizContext {
  Platform& p;
  VoiceState& voice;
  QuestionFileFlags& flags;

  MediaContext media() const { return MediaContext{p, voice}; }
};

}  // namespace lp
