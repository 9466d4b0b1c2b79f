// The lesson language's reference (docs/lesson-language.md), built into the
// kit, and the part of it that describes one text form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lp {

extern const std::string_view kLessonLanguageDoc;

// The section of the reference about the text form KIND: its "### " heading,
// which may name several kinds ("### qiz, mlt, tst"), up to the next heading;
// or nothing when the reference has none.
std::optional<std::string> textFormSection(std::string_view kind);

}  // namespace lp
