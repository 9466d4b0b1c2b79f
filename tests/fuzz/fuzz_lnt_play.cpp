// Fuzz target: any bytes as the multiple-choice test a lesson runs, played
// with rounds of keys and mouse events: the player never crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "features/quizzes/test_file.h"
#include "tests/fuzz/play_lesson_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  // Not played when a grade text would set up the voice, which reaches past
  // the lesson's folder.
  for (const std::string& grade : lp::parseTestFile(bytes).test.gradeTexts)
    if (grade.starts_with("#V")) return 0;
  lp::fuzz::playLessonFile("#QT,T,FUZZ", "FUZZ.LNT", bytes);
  return 0;
}
