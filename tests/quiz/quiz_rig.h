// A quiz player context over the fake front end for the unit tests of the
// screen elements and question files: drive T: is a temporary folder.
#pragma once

#include <string>

#include "media/voice_state.h"
#include "quiz/files/file_description.h"
#include "quiz/quiz_context.h"
#include "tests/common/common_rig.h"

namespace lp::test {

struct QuizRig : CommonRig {
  VoiceState voice;
  QuestionFileFlags flags;
  QuizContext ctx{p(), voice, flags};

  explicit QuizRig(bool mouse = true) : CommonRig(mouse) {}

  const TextScreen& screen() const { return platform->display.physical; }
  // LEN characters from COL on ROW.
  std::string text(int col, int row, int len) const {
    return rowText(screen(), row).substr(static_cast<size_t>(col - 1), static_cast<size_t>(len));
  }
};

}  // namespace lp::test
