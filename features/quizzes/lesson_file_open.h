// Opening the quiz and test files a lesson names: the base name, the
// usable-name check, the file's presence, its bytes and its signature.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct EngineContext;

struct LessonFileKind {
  std::string_view extension;  // ".LNQ", ".LNT"
  std::string_view missing;    // "I cannot find the Quizfile "
  std::string_view notOfKind;  // " is not a LN Quiz file"
  std::span<const uint8_t> signature;
};

// The base name of currentLine: drive, directory and extension dropped, at
// most eight characters.
std::string lessonFileBaseName(std::string_view argument);

// The bytes of the file currentLine names, or nothing after the message (a
// refused name lets the chapter go on; a missing file or another signature
// stops it). NAME is the file's name with its extension.
std::optional<std::vector<uint8_t>> openLessonFile(EngineContext& ctx, const LessonFileKind& kind,
                                                   std::string& name);

// Shows TEXT, which names a file the command refuses, and stops the chapter.
void refuseLessonFile(EngineContext& ctx, const std::string& text);

}  // namespace lp
