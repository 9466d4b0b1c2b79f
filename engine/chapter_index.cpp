// The marker and page-mark index of the open chapter.
#include "engine/chapter_index.h"

namespace lp {

void noteChapterLine(ChapterIndex& index, size_t start, size_t after, const std::string& line,
                     bool atEnd) {
  // Lines read again after a jump back were noted on their first reading.
  if (index.complete || start != index.indexedTo) return;
  if (isIndexedMarker(line)) {
    index.markers.try_emplace(line, after);
  } else if (line == "%") {
    index.pageMarks.push_back(after);
  }
  index.indexedTo = after;
  index.complete = atEnd;
}

std::optional<size_t> indexedMarker(const ChapterIndex& index, std::string_view marker) {
  // Heterogeneous look-up needs a transparent hash; one string per search is cheap.
  const auto found = index.markers.find(std::string(marker));
  if (found == index.markers.end()) return std::nullopt;
  return found->second;
}

std::optional<size_t> indexedPageMark(const ChapterIndex& index, size_t count) {
  if (count == 0 || count > index.pageMarks.size()) return std::nullopt;
  return index.pageMarks[count - 1];
}

}  // namespace lp
