// The framed, scrolling list chooser of the quiz player and the list table
// it shows: one table serves the file chooser and the review lists, and
// whoever opens a list fills it first.
//
// Keys (visible = the count below 12, else 11 rows):
//   Down, mouse down  the highlight moves down; at the bottom row the list scrolls
//   Up, mouse up      the highlight moves up; above the top row the list scrolls
//   Home / End        the first / the last entry (the last at the bottom row)
//   PgDn / PgUp       eleven entries on, the list scrolling; at the ends the last / first entry
//   Enter, left button  chooses the highlighted entry
//   Esc, right button   leaves without a choice (0)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct Platform;

inline constexpr size_t kListTextChars = 60;

struct ListEntry {
  std::string text;  // up to 60 characters
  bool highlight = false;
};

// Entry n of the list is entries[n - 1]. The table grows as it is filled:
// more than the original's hundred entries simply scroll.
struct ListTable {
  std::vector<ListEntry> entries;

  // Appends TEXT, cut to 60 characters.
  void add(std::string_view text);
  int count() const { return static_cast<int>(entries.size()); }
};

// Kept by the caller between calls, so that a list reopens where it was left.
struct ListPosition {
  int top = 1;
  int current = 1;
};

// Shows entries 1 to COUNT in a frame of WIDTH columns under TITLE and lets
// the learner choose: the entry number, or 0 when the list was left with Esc
// (at once for an empty list). The frame stays on the screen.
int chooseFromList(Platform& p, ListTable& table, std::string_view title, int width, int count,
                   ListPosition& position);

}  // namespace lp
