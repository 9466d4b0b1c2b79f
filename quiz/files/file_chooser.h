// The file chooser of the quiz player's main menu: the question files of
// one kind in the current directory, listed by name without extension.
#pragma once

#include <string>
#include <string_view>

namespace lp {

struct Platform;

// PATTERN is "*.qiz", "*.tst" or "*.mlt". The chosen file's name without its
// extension (the caller adds it), or empty when no file matched or the list
// was left with Esc.
std::string chooseQuestionFile(Platform& p, std::string_view pattern);

}  // namespace lp
