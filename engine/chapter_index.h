// Where the open chapter's marker lines ("@...") and page marks ("%") lie, so
// that a jump or Back goes straight to its line instead of reading the file
// again from its start. Filled in file order while lines are read; a search
// for what has not been read yet reads on from where the index ends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lp {

struct ChapterIndex {
  // Each marker line's text (as read: descrambled, cut) and the position just
  // after each of its occurrences, in file order: the first of two equal
  // labels wins a search from the start, the next one a search onwards.
  std::unordered_map<std::string, std::vector<size_t>> markers;
  // The position after each "%" line, in file order.
  std::vector<size_t> pageMarks;
  // Every line that starts before this position has been noted.
  size_t indexedTo = 0;
  // The lines were noted up to the end of the text.
  bool complete = false;
};

// Notes the line read from START to AFTER when it is the next one the index
// lacks; AT_END says the reader stood at the end of the text after it.
void noteChapterLine(ChapterIndex& index, size_t start, size_t after, const std::string& line,
                     bool atEnd);
// The position after the first line equal to MARKER among the lines noted.
std::optional<size_t> indexedMarker(const ChapterIndex& index, std::string_view marker);
// The same among the lines noted that start at FROM or later.
std::optional<size_t> indexedMarkerFrom(const ChapterIndex& index, std::string_view marker,
                                        size_t from);
// The position after the COUNT-th "%" line (counted from 1) among those noted.
std::optional<size_t> indexedPageMark(const ChapterIndex& index, size_t count);
// Lines of this kind are kept in the index.
inline bool isIndexedMarker(std::string_view line) {
  return line.starts_with('@');
}

}  // namespace lp
