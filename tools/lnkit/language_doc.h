// The lesson language's reference (docs/lesson-language.md), built into the
// kit: the part of it that describes one text form, or one topic of
// "lnkit help TOPIC", and the examples the kit's tests play.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

extern const std::string_view kLessonLanguageDoc;

// The section of the reference about the text form KIND: its "### " heading,
// which may name several kinds ("### qiz, mlt, tst"), up to the next heading;
// or nothing when the reference has none.
std::optional<std::string> textFormSection(std::string_view kind);

// The reference's part about TOPIC: a section whose heading begins with the
// command ("### #QM: ...") or whose "<!-- help: ... -->" line names it ("@Q",
// "~"); a command given without its "#" ("QM") is the command; a command
// letter without a section of its own gets its row of the command table and
// the sections of its sub-commands. Nothing for a topic the reference lacks.
std::optional<std::string> helpSection(std::string_view topic);

// Every topic helpSection knows, in the reference's order.
std::vector<std::string> helpTopics();

// One example of the reference: the indented block after a line
// "<!-- example -->" (a chapter) or "<!-- example FILE -->"; the examples of
// one section make one lesson.
struct DocExample {
  std::string section;  // the heading it is under
  std::string file;     // empty for a chapter on its own
  std::string text;     // the block, its indent taken off, lines ended by LF
};
std::vector<DocExample> docExamples();

}  // namespace lp
