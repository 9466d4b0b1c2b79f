// The part of the built-in reference about one text form.
#include "tools/lnkit/language_doc.h"

#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

// Compares whole words, so in "qiz, mlt, tst" the word "mlt," loses its comma and matches "mlt",
// while "ml" matches nothing.
bool headingNames(std::string_view heading, std::string_view kind) {
  for (std::string_view word : splitWords(heading)) {
    if (word.ends_with(",")) word.remove_suffix(1);
    if (word == kind) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> textFormSection(std::string_view kind) {
  std::string out;
  bool inside = false;
  for (std::string_view line : splitLines(kLessonLanguageDoc)) {
    if (line.starts_with("#")) {
      // Any line starting with "#" ends the section, whatever its level; the rest of the reference
      // is not read.
      if (inside) break;
      inside = line.starts_with("### ") && headingNames(line.substr(4), kind);
    }
    if (inside) {
      out += line;
      out += '\n';
    }
  }
  while (out.ends_with("\n\n")) out.pop_back();
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace lp
