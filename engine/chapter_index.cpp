// The marker and page-mark index of the open chapter.
#include "engine/chapter_index.h"

#include <algorithm>

namespace lp {

void noteChapterLine(ChapterIndex& index, size_t start, size_t after, const std::string& line,
                     bool atEnd) {
  // Lines read again after a jump back were noted on their first reading.
  if (index.complete || start != index.indexedTo) return;
  if (isIndexedMarker(line)) {
    index.markers[line].push_back(after);
  } else if (line == "%") {
    index.pageMarks.push_back(after);
  }
  index.indexedTo = after;
  index.complete = atEnd;
}

std::optional<size_t> indexedMarker(const ChapterIndex& index, std::string_view marker) {
  return indexedMarkerFrom(index, marker, 0);
}

std::optional<size_t> indexedMarkerFrom(const ChapterIndex& index, std::string_view marker,
                                        size_t from) {
  // Heterogeneous look-up needs a transparent hash; one string per search is cheap.
  const auto found = index.markers.find(std::string(marker));
  if (found == index.markers.end()) return std::nullopt;
  // A line starts at FROM or later exactly when it ends after FROM.
  const std::vector<size_t>& ends = found->second;
  const auto next = std::upper_bound(ends.begin(), ends.end(), from);
  if (next == ends.end()) return std::nullopt;
  return *next;
}

std::optional<size_t> indexedPageMark(const ChapterIndex& index, size_t count) {
  if (count == 0 || count > index.pageMarks.size()) return std::nullopt;
  return index.pageMarks[count - 1];
}

}  // namespace lp
