// Fuzz target: the kit's readers and builders on any bytes. What a format
// dumps builds back into a file that dumps to the same text; a configuration
// builds back into the very same bytes. The formats whose own fuzz target
// builds their dump back into the very same bytes (the stronger check) are
// left to that target here: include settings, menus, the question files and
// the lesson's quiz and test files.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "tools/lnkit/cnf_text.h"
#include "tools/lnkit/include_format.h"
#include "tools/lnkit/lesson_formats.h"
#include "tools/lnkit/lesson_quiz_formats.h"
#include "tools/lnkit/menu_format.h"
#include "tools/lnkit/question_formats.h"

namespace {

bool hasOwnTarget(std::string_view kind) {
  for (const std::string_view k :
       {lp::kIncludeKind, lp::kMenuKind, lp::kQuizFileKind, lp::kChoiceFileKind, lp::kTestFileKind,
        lp::kLessonQuizKind, lp::kLessonTestKind})
    if (k == kind) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  for (const lp::LessonFormat& format : lp::lessonFormats()) {
    (void)format.holds(bytes);
    if (hasOwnTarget(format.name)) continue;
    std::string error;
    const auto text = format.dump(bytes, error);
    if (!text) continue;
    const auto rebuilt = format.build(*text, error);
    if (!rebuilt) __builtin_trap();
    if (format.name == lp::kCnfKind &&
        !std::equal(rebuilt->begin(), rebuilt->end(), bytes.begin(), bytes.end()))
      __builtin_trap();
    const auto again = format.dump(*rebuilt, error);
    if (!again || *again != *text) __builtin_trap();
  }
  // The same bytes as a text form: refused or built, never a crash.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const lp::LessonFormat& format : lp::lessonFormats()) {
    std::string error;
    (void)format.build(text, error);
  }
  return 0;
}
