// The parts of the built-in reference: text forms, help topics, examples.
#include "tools/lnkit/language_doc.h"

#include <algorithm>

#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

// Answers lookups in the built-in reference by scanning its lines afresh on every call; nothing is
// kept between calls. The text is cut at its headings into sections with topic words, which the
// help lookup searches before it falls back to a row of the command table. The topic list joins
// the same section topics with the table's commands, while text forms and examples are gathered by
// scans of their own. HTML comment lines steer these scans and stay out of the text returned.
constexpr std::string_view kHelpMark = "<!-- help:";
constexpr std::string_view kExampleMark = "<!-- example";
constexpr std::string_view kCommentEnd = "-->";

// Compares whole words, case included, after dropping one comma: "### qiz, mlt, tst" names "mlt"
// but not "ml".
bool headingNames(std::string_view heading, std::string_view kind) {
  for (std::string_view word : splitWords(heading)) {
    if (word.ends_with(",")) word.remove_suffix(1);
    if (word == kind) return true;
  }
  return false;
}

bool isHeading(std::string_view line) {
  return line.starts_with("## ") || line.starts_with("### ");
}

// Cuts after the first space, so it serves both heading levels; callers test isHeading first.
std::string_view headingText(std::string_view line) {
  return line.substr(line.find(' ') + 1);
}

// The words of a comment line "<!-- MARK words -->" after MARK.
std::string_view commentWords(std::string_view line, std::string_view mark) {
  // The line must already be known to start with the mark, since its length is cut off unchecked.
  std::string_view words = line.substr(mark.size());
  if (words.ends_with(kCommentEnd)) words.remove_suffix(kCommentEnd.size());
  return words;
}

struct Section {
  std::string heading;
  // A command taken from the heading comes first; helpSection relies on that when it lists
  // sub-commands.
  std::vector<std::string> topics;
  std::string text;  // without its comment lines
};

// The "## " and "### " sections of the reference with their topics: the
// words of their help line and a command that begins their heading.
std::vector<Section> sections() {
  std::vector<Section> out;
  for (std::string_view line : splitLines(kLessonLanguageDoc)) {
    if (isHeading(line)) {
      Section section;
      section.heading = std::string(headingText(line));
      const auto words = splitWords(section.heading);
      // "### #QM: ..." gives the topic "#QM"; the colon is not part of it.
      if (!words.empty() && words.front().starts_with("#")) {
        std::string_view first = words.front();
        if (first.ends_with(":")) first.remove_suffix(1);
        section.topics.emplace_back(first);
      }
      out.push_back(std::move(section));
    } else if (out.empty() || line.starts_with("# ")) {
      continue;
    }
    if (line.starts_with(kHelpMark)) {
      for (std::string_view word : splitWords(commentWords(line, kHelpMark)))
        if (std::find(out.back().topics.begin(), out.back().topics.end(), word) ==
            out.back().topics.end())
          out.back().topics.emplace_back(word);
      continue;
    }
    if (line.starts_with("<!--")) continue;
    out.back().text += line;
    out.back().text += '\n';
  }
  // Blank lines at the end go, but the last line keeps its LF.
  for (Section& section : out)
    while (section.text.ends_with("\n\n")) section.text.pop_back();
  return out;
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// "QM" and "qm" stand for "#QM"; other words are compared in any case.
std::string normalTopic(std::string_view topic) {
  // Capitals and commas alone make a command, so "QM,A" becomes "#QM,A" and "Pages" becomes
  // "pages". The empty test must come first: front() needs a character, and all_of is true for an
  // empty text.
  const bool command = !topic.empty() &&
                       (topic.front() == '#' || std::all_of(topic.begin(), topic.end(), [](char c) {
                          return (c >= 'A' && c <= 'Z') || c == ',';
                        }));
  if (!command) return lowerAscii(topic);
  std::string out = topic.front() == '#' ? std::string(topic) : "#" + std::string(topic);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The command table's row of "#L" as a few lines, or nothing.
std::optional<std::string> commandRow(std::string_view command) {
  // The closing backtick and bar belong to the match, so that "#Q" does not find a row for "#QM".
  const std::string start = "| `" + std::string(command) + "` |";
  for (std::string_view line : splitLines(kLessonLanguageDoc)) {
    if (!line.starts_with(start)) continue;
    std::vector<std::string_view> cells;
    // Starts past the leading bar and ends each cell at the next " |"; a bar without a space
    // before it stays in its cell. Cell 0 is the command itself.
    for (size_t at = 1; at < line.size();) {
      const size_t bar = line.find(" |", at);
      if (bar == std::string_view::npos) break;
      std::string_view cell = line.substr(at, bar - at);
      while (cell.starts_with(" ")) cell.remove_prefix(1);
      cells.push_back(cell);
      at = bar + 2;
    }
    if (cells.size() < 4) return std::nullopt;
    return std::string(command) + " (command set: " + std::string(cells[1]) + ")\n" +
           std::string(cells[2]) + "\nExample: " + std::string(cells[3]) + "\n";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> textFormSection(std::string_view kind) {
  std::string out;
  bool inside = false;
  for (std::string_view line : splitLines(kLessonLanguageDoc)) {
    if (line.starts_with("#")) {
      // A heading of any level ends the section. Lines of an indented example that begin with a
      // command do not, as their "#" is not in the first column.
      if (inside) break;
      inside = line.starts_with("### ") && headingNames(line.substr(4), kind);
    }
    if (inside && !line.starts_with("<!--")) {
      out += line;
      out += '\n';
    }
  }
  while (out.ends_with("\n\n")) out.pop_back();
  // The heading is part of the text, so empty means that no heading named the kind.
  if (out.empty()) return std::nullopt;
  return out;
}

// Both sides go through normalTopic, and the first section that matches wins, so a section always
// comes before the table row.
std::optional<std::string> helpSection(std::string_view topic) {
  const std::string wanted = normalTopic(topic);
  const auto all = sections();
  for (const Section& section : all)
    for (const std::string& name : section.topics)
      if (normalTopic(name) == wanted) return section.text;
  // Only "#" and one character can have a table row; "#QM" without a section ends here.
  if (wanted.size() != 2 || wanted.front() != '#') return std::nullopt;
  auto row = commandRow(wanted);
  if (!row) return std::nullopt;
  std::string more;
  // For "#Q" this collects first topics such as "#QM", the sections of its sub-commands.
  for (const Section& section : all)
    if (!section.topics.empty() && section.topics.front().starts_with(wanted))
      more += " " + section.topics.front();
  if (!more.empty()) *row += "More (lnkit help TOPIC):" + more + "\n";
  return row;
}

std::vector<std::string> helpTopics() {
  std::vector<std::string> out;
  for (const Section& section : sections())
    for (const std::string& name : section.topics) out.push_back(name);
  // In "| `#Q` |" the backtick at index 5 proves a one-letter command, and the two characters from
  // index 3 are "#Q".
  for (std::string_view line : splitLines(kLessonLanguageDoc))
    if (line.starts_with("| `#") && line.size() > 6 && line[5] == '`')
      out.emplace_back(line.substr(3, 2));
  // Keeps the first of equal names, so a command with both a section and a row stays at its
  // section's place.
  std::vector<std::string> once;
  for (std::string& name : out)
    if (std::find(once.begin(), once.end(), name) == once.end()) once.push_back(std::move(name));
  return once;
}

std::vector<DocExample> docExamples() {
  std::vector<DocExample> out;
  std::string heading;
  bool inBlock = false;
  for (std::string_view line : splitLines(kLessonLanguageDoc)) {
    if (isHeading(line)) heading = std::string(headingText(line));
    if (line.starts_with(kExampleMark)) {
      std::string_view file = commentWords(line, kExampleMark);
      while (file.starts_with(" ")) file.remove_prefix(1);
      while (file.ends_with(" ")) file.remove_suffix(1);
      out.push_back({heading, std::string(file), ""});
      inBlock = true;
      continue;
    }
    // The block must follow its mark directly: the first line without four spaces, an empty one
    // too, ends it. Only those four are cut, so deeper indentation survives.
    if (inBlock && line.starts_with("    ")) {
      out.back().text += std::string(line.substr(4)) + "\n";
      continue;
    }
    inBlock = false;
  }
  return out;
}

}  // namespace lp
