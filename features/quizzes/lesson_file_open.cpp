// Opening the quiz and test files of "#QT".
#include "features/quizzes/lesson_file_open.h"

#include <algorithm>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "engine/engine_context.h"
#include "engine/state/engine_state.h"
#include "platform/files/dos_files.h"
#include "platform/platform.h"

namespace lp {

// Turns the name in a quiz or test command into the bytes of a checked file. openLessonFile
// reduces currentLine to a base name, adds the kind's extension, and tests name, presence, read
// result and signature in that order. It returns bytes only when all pass.
std::string lessonFileBaseName(std::string_view argument) {
  // The path is cut before the dot is sought, so a dot in a directory name does no harm:
  // "A.B\QUIZ" gives "QUIZ".
  const size_t sep = argument.find_last_of("\\/:");
  if (sep != std::string_view::npos) argument = argument.substr(sep + 1);
  const size_t dot = argument.find_last_of('.');
  if (dot != std::string_view::npos) argument = argument.substr(0, dot);
  return std::string(argument.substr(0, 8));
}

void refuseLessonFile(EngineContext& ctx, const std::string& text) {
  showMessage(ctx.p, text);
  ctx.state.stopChapter = true;
}

std::optional<std::vector<uint8_t>> openLessonFile(EngineContext& ctx, const LessonFileKind& kind,
                                                   std::string& name) {
  Platform& p = ctx.p;
  const std::string base = lessonFileBaseName(ctx.state.currentLine);
  name = base + std::string(kind.extension);
  if (!isUsableFileName(p, name)) return std::nullopt;
  if (!fileExists(p, name)) {
    refuseLessonFile(ctx, std::string(kind.missing) + name);
    return std::nullopt;
  }
  FileBytes file = readWholeFile(p.files, name);
  if (file.dosError != 0) raiseFileError(file.dosError, name);
  // The sizes are tested first because std::equal reads as many bytes from the file as the
  // signature has.
  const bool signed_ = file.bytes.size() > 3 && file.bytes.size() >= kind.signature.size() &&
                       std::equal(kind.signature.begin(), kind.signature.end(), file.bytes.begin());
  if (!signed_) {
    refuseLessonFile(ctx, "The file " + name + std::string(kind.notOfKind));
    return std::nullopt;
  }
  // The buffer is moved out, which spares a copy of the whole file.
  return std::move(file.bytes);
}

}  // namespace lp
