// The directory picker: reading the entries, their lines, sorting, the
// list's keys, the name lines and the help panel.
#include "common/directory_picker.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "common/field_editor.h"
#include "platform/files/dos_files.h"
#include "platform/input/input.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/programs/run_program.h"
#include "platform/sound/speaker.h"
#include "platform/text/cp437.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/saved_area.h"

namespace lp {

namespace {

// An attribute byte holds the background in its high digit and the foreground in its low one: 0x17
// is 7 on 1.
constexpr uint8_t kFrameAttr = 0x17;      // light grey on blue
constexpr uint8_t kHighlightAttr = 0x1E;  // yellow on blue
constexpr uint8_t kFileAttr = 0x0F;       // white on black
constexpr uint8_t kDirAttr = 0x0E;        // yellow on black
constexpr uint8_t kBarAttr = 0x30;        // black on cyan
// Or-ed onto another attribute: kFileAttr with it is 0x8F, blinking white on black.
constexpr uint8_t kBlink = 0x80;
// The path, hints and counts rows plus the separator; the top border is not counted, so the list
// starts at top() + 5.
constexpr int kHeaderRows = 4;
// A detailedLine() of 51 characters plus the blank drawList() puts on either side. askLine() uses
// the same width for its field, which fills a box 55 columns wide between its borders.
constexpr int kLineChars = 53;
// The 12 characters of a shortName() and a gap of two.
constexpr int kShortColumn = 14;

constexpr std::array<const char*, 12> kMonths = {"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                                 "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};

// Cuts as well as pads: text longer than WIDTH loses its end.
std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// Unlike padded(), text that is too long stays whole and pushes what follows to the right.
std::string rightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Keeps the last two digits: 7 gives "07", 123 gives "23".
std::string twoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

bool hasWildcard(std::string_view s) {
  return s.find_first_of("*?") != std::string_view::npos;
}

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), upper);
  return s;
}

// The directory one up from DIR ("" is the current directory, which a
// directory search takes as its drive's root). A root ("", "T:", "\\") has
// no parent: the picker stays there.
std::string parentOf(const std::string& dir) {
  // A drive prefix is set aside, so that the search for a separator never cuts into it.
  const size_t start = dir.size() >= 2 && dir[1] == ':' ? 2 : 0;
  const std::string_view rest = std::string_view(dir).substr(start);
  if (rest.empty() || rest == "\\" || rest == "/") return dir;
  // A path that already climbs has no named last part to drop, so going up adds one more step:
  // "..\" becomes "..\..\".
  if (rest.ends_with("..\\") || rest.ends_with("../")) return dir + "..\\";
  // The search starts before the trailing separator. For "T:\A\B\" the rest is "\A\B\", the cut is
  // at 2, and 2 + 2 + 1 characters remain: "T:\A\". With no earlier separator, "A\" becomes "".
  const size_t cut = rest.find_last_of("\\/", rest.size() - 2);
  return dir.substr(0, cut == std::string_view::npos ? start : start + cut + 1);
}

// Splits at the last dot, so "A.B.C" is name "A.B" with extension "C"; a name whose last dot comes
// first stays whole. Names are held in CP437, one byte to a screen cell, which the padding and
// column sums rely on.
PickerEntry entryFor(const DirEntry& d, int sequence) {
  PickerEntry e;
  const std::string name = utf8ToCp437(d.name);
  const size_t dot = name.rfind('.');
  // "..", the parent entry, is a name without an extension.
  if (dot == std::string::npos || dot == 0 || name == "..") {
    e.name = name;
  } else {
    e.name = name.substr(0, dot);
    e.ext = name.substr(dot + 1);
  }
  // Held at the 32-bit maximum instead of wrapping; read() adds up the unclamped sizes for its
  // total.
  e.size = static_cast<uint32_t>(std::min<uint64_t>(d.size, UINT32_MAX));
  e.dosDateTime = d.dosDateTime;
  e.directory = d.directory;
  e.readOnly = d.readOnly;
  e.sequence = sequence;
  return e;
}

std::string fullName(const PickerEntry& e) {
  return e.ext.empty() ? e.name : e.name + "." + e.ext;
}

// dir_ and mask_ say what is listed, read() turns them into entries_, and the draw methods show
// them. The box geometry is worked out afresh from the settings and zoomed_ on each call, so a
// change of view or zoom needs a redraw but no stored positions to update.
class Picker {
 public:
  Picker(Platform& p, PickerSettings& s) : p_(p), s_(s) {}

  PickStatus run(std::string_view mask, std::string& name);

 private:
  Platform& p_;
  // The caller's own settings: the order, direction and view changed by keys remain changed after
  // the picker ends.
  PickerSettings& s_;
  std::string dir_;   // "" for the current directory, otherwise ending in "\"
  std::string mask_;  // the file mask
  std::vector<PickerEntry> entries_;
  // Index into entries_ in the order shown; read() resets it and select() clamps it, so it is
  // valid whenever the list is not empty.
  int selected_ = 0;
  int topLine_ = 0;  // the first list line shown
  bool zoomed_ = false;
  int dirCount_ = 0;
  uint64_t totalBytes_ = 0;
  bool drawn_ = false;  // the box is on the screen

  int top() const { return zoomed_ ? 1 : s_.topRow; }
  // Zoomed, the rows are chosen so that bottom() comes out as 1 + 4 + (kScreenRows - 6) + 1,
  // exactly the last screen row.
  int listRows() const { return zoomed_ ? kScreenRows - 1 - kHeaderRows - 1 : s_.listRows; }
  // At least 1, because select() and the Home and End keys divide by it.
  int perLine() const { return s_.detailedView ? 1 : std::max(1, s_.columns); }
  int innerWidth() const { return s_.detailedView ? kLineChars : kShortColumn * perLine() + 1; }
  // Centres the box, counting both borders: on 80 columns the detailed view gives (80 - 53 - 2) /
  // 2 + 1 = 13, and right() is then 67.
  int left() const { return (kScreenCols - innerWidth() - 2) / 2 + 1; }
  int right() const { return left() + innerWidth() + 1; }
  int bottom() const { return top() + kHeaderRows + listRows() + 1; }
  int firstListRow() const { return top() + kHeaderRows + 1; }

  bool listsDirectories() const { return s_.directoryChangeAllowed || s_.returnDirectories; }
  void showBusy(std::string_view what);
  void read();
  void sort();
  void draw();
  void drawHeader();
  void drawList();
  void select(int index);
  std::string askLine(std::string_view title, const std::string& start, uint8_t& endKey);
  // The answer of a name line: true when the picker ends with NAME.
  bool takeAnswer(std::string answer, bool fromList, std::string& name);
  void setDirAndMask(const std::string& text);
  void showHelp();
  std::string currentText() const;
};

// For display: an empty dir_ is shown as the real current directory, while dir_ itself stays empty
// for the searches.
std::string Picker::currentText() const {
  std::string where = dir_;
  if (where.empty()) {
    where = utf8ToCp437(currentDirectory());
    if (!where.ends_with("/")) where += "/";
  }
  return where + mask_;
}

// "Reading files" or "Sorting files", blinking in the list area of the box
// shown, while a large directory is read or sorted.
void Picker::showBusy(std::string_view what) {
  // The first read() comes before the first draw(), when there is no box to write into.
  if (!drawn_) return;
  Display& d = p_.display;
  clearArea(d, left() + 1, firstListRow(), right() - 1, bottom() - 1, 0x00);
  fastWrite(d, what, left() + 2, firstListRow(), kFileAttr | kBlink);
  // Shown at once, since the work that follows does not return to the key loop until it is done.
  presentScreen(p_);
}

// Two searches: directories by "*.*", so that the mask does not hide them, then files by the mask.
// The sequence runs on through both, which puts directories before files in DOS order; the other
// orders mix them.
void Picker::read() {
  showBusy("Reading files");
  entries_.clear();
  dirCount_ = 0;
  totalBytes_ = 0;
  int sequence = 0;
  if (listsDirectories()) {
    for (const DirEntry& d : findFiles(p_.files, dir_ + "*.*")) {
      // "." is left out, but ".." stays as the entry that leads to the parent.
      if (!d.directory || d.name == ".") continue;
      entries_.push_back(entryFor(d, sequence++));
      ++dirCount_;
    }
  }
  for (const DirEntry& d : findFiles(p_.files, dir_ + mask_)) {
    // A directory that matches the mask was dealt with by the first search and would otherwise
    // appear twice.
    if (d.directory) continue;
    entries_.push_back(entryFor(d, sequence++));
    totalBytes_ += d.size;
  }
  sort();
  selected_ = 0;
  topLine_ = 0;
}

void Picker::sort() {
  sortEntries(entries_, s_.order);
  // Reversing the whole list also reverses entries that compare equal, so in descending order ties
  // stand last-read first after a fresh read.
  if (!s_.ascending) std::reverse(entries_.begin(), entries_.end());
}

void Picker::draw() {
  Display& d = p_.display;
  drawn_ = true;
  drawBox(d, left(), top(), right(), bottom(), kFrameAttr, 1);
  // The separator row is made of CP437 line characters, with end pieces that join the side
  // borders.
  const int sep = top() + kHeaderRows;
  d.out().put(left(), sep, 195, kFrameAttr);
  for (int col = left() + 1; col < right(); ++col) d.out().put(col, sep, 196, kFrameAttr);
  d.out().put(right(), sep, 180, kFrameAttr);
  drawHeader();
  drawList();
}

void Picker::drawHeader() {
  Display& d = p_.display;
  const int width = innerWidth() - 2;
  std::string where = currentText();
  // A path that is too long keeps its end, where the mask is: a marker and the last width - 1
  // characters fill the row exactly.
  if (static_cast<int>(where.size()) > width) {
    where = "\x11" + where.substr(where.size() - static_cast<size_t>(width - 1));
  }
  fastWrite(d, padded(where, static_cast<size_t>(width)), left() + 2, top() + 1, kHighlightAttr);
  // The hints: each key in the highlight colour, then what it does.
  int col = left() + 2;
  // Each call moves col on past what it wrote, so a hint that is switched off leaves no gap.
  const auto hint = [&](std::string_view key, std::string_view what) {
    fastWrite(d, key, col, top() + 2, kHighlightAttr);
    col += static_cast<int>(key.size());
    fastWrite(d, what, col, top() + 2, kFrameAttr);
    col += static_cast<int>(what.size());
  };
  clearArea(d, left() + 1, top() + 2, right() - 1, top() + 3, kFrameAttr);
  hint("\x11\xD9", " Select  ");
  if (s_.helpAllowed) hint("F1", " Help  ");
  if (s_.viewToggleAllowed) hint("Space", " Toggle");
  // The first figure includes directories, the second does not: 12 entries with 3 directories read
  // "Files: 12  Matching files: 9".
  const std::string counts = "Files: " + std::to_string(entries_.size()) + "  Matching files: " +
                             std::to_string(entries_.size() - static_cast<size_t>(dirCount_)) +
                             "  Total bytes: " + std::to_string(totalBytes_);
  fastWrite(d, counts.substr(0, static_cast<size_t>(width)), left() + 2, top() + 3, kFrameAttr);
}

void Picker::drawList() {
  Display& d = p_.display;
  clearArea(d, left() + 1, firstListRow(), right() - 1, bottom() - 1, 0x00);
  for (int line = 0; line < listRows(); ++line) {
    for (int c = 0; c < perLine(); ++c) {
      const int index = (topLine_ + line) * perLine() + c;
      if (index >= static_cast<int>(entries_.size())) return;
      const PickerEntry& e = entries_[static_cast<size_t>(index)];
      // The selection bar takes precedence over the directory colour.
      const uint8_t attr = index == selected_ ? kBarAttr : e.directory ? kDirAttr : kFileAttr;
      const std::string text = s_.detailedView ? " " + detailedLine(e) + " " : shortName(e);
      fastWrite(d, text, left() + 1 + c * kShortColumn + (s_.detailedView ? 0 : 1),
                firstListRow() + line, attr);
    }
  }
}

void Picker::select(int index) {
  const int count = static_cast<int>(entries_.size());
  if (count == 0) return;
  selected_ = std::clamp(index, 0, count - 1);
  const int line = selected_ / perLine();
  if (line < topLine_) topLine_ = line;
  if (line >= topLine_ + listRows()) topLine_ = line - listRows() + 1;
  drawList();
}

// Returns the text without outer blanks, and "" both for Esc and for a blank field; a caller that
// must tell them apart looks at endKey. The screen under the box, the text colour and the cursor
// are put back before it returns.
std::string Picker::askLine(std::string_view title, const std::string& start, uint8_t& endKey) {
  Display& d = p_.display;
  const int col1 = (kScreenCols - 55) / 2 + 1;
  saveArea(d, col1, top(), col1 + 54, top() + 2);
  drawBox(d, col1, top(), col1 + 54, top() + 2, kFrameAttr, 2);
  writeCentred(d, title, top(), col1, col1 + 54, kHighlightAttr);
  const uint8_t textAttr = d.textAttr;
  const Cursor cursor = d.cursor;
  d.textAttr = kFileAttr;
  d.cursor.visible = true;
  std::string field = padded(start, kLineChars);
  endKey = 0;
  editLine(p_, field, col1 + 1, top() + 1, false, endKey);
  d.textAttr = textAttr;
  d.cursor = cursor;
  restoreArea(d);
  const size_t first = field.find_first_not_of(' ');
  if (endKey == keys::kEsc || first == std::string::npos) return "";
  // For "  A.TXT" padded with blanks, first is 2 and the last character is at 6, so 6 + 1 - 2 = 5
  // characters are kept.
  return field.substr(first, field.find_last_not_of(' ') + 1 - first);
}

// Splits after the last separator or colon: "T:*.TXT" gives dir_ "T:" and mask_ "*.TXT". dir_ can
// therefore end in ":" or "/" too, and joins with a name without anything added. An empty mask
// lists everything.
void Picker::setDirAndMask(const std::string& text) {
  const size_t cut = text.find_last_of("\\/:");
  dir_ = cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
  mask_ = cut == std::string::npos ? text : text.substr(cut + 1);
  if (mask_.empty()) mask_ = "*.*";
}

// False means the answer named a new listing, which has been read already and which the caller
// must draw. FROMLIST marks text typed over a filled list, where a bare "T:" lists that drive.
bool Picker::takeAnswer(std::string answer, bool fromList, std::string& name) {
  if (fromList && answer.ends_with(":")) answer += "*.*";
  // A name with neither a drive nor a leading "\\" is in the directory listed.
  const bool absolute =
      answer.find(':') != std::string::npos || answer.starts_with("\\") || answer.starts_with("/");
  if (!absolute) answer = dir_ + answer;
  // Anything else counts as the chosen name, without a check that the file exists.
  if (hasWildcard(answer) || answer.ends_with("\\") || answer.ends_with("/")) {
    setDirAndMask(answer);
    read();
    return false;
  }
  name = answer;
  return true;
}

// Lists just the keys that the settings allow; at most nine lines, which end above the bottom
// border with its summary of the current order.
void Picker::showHelp() {
  Display& d = p_.display;
  const int col1 = (kScreenCols - 55) / 2 + 1;
  const int row1 = 6;
  saveArea(d, col1, row1, col1 + 54, row1 + 13);
  drawBox(d, col1, row1, col1 + 54, row1 + 13, kFrameAttr, 1);
  writeCentred(d, " press any key ... ", row1, col1, col1 + 54, kHighlightAttr | kBlink);
  struct Line {
    const char* key;
    const char* what;
  };
  std::vector<Line> lines;
  if (s_.sortingAllowed) {
    lines = {{"Alt-D", "sort in native DOS order"},
             {"Alt-N", "sort alphabetically by file Name"},
             {"Alt-E", "sort alphabetically by file Extension"},
             {"Alt-S", "sort by file Size"},
             {"Alt-T", "sort by date/Time of file"},
             {"Alt-O", "sort in ascending or descending Order"}};
  } else {
    lines = {{"", "SORTING DISABLED"}};
  }
  if (s_.zoomAllowed) lines.push_back({"Alt-Z", "toggle long/short box size"});
  if (s_.directoryChangeAllowed) {
    lines.push_back({"Alt-C", "change to new drive/directory"});
    lines.push_back({"Alt-B", "backup to parent directory"});
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const int row = row1 + 2 + static_cast<int>(i);
    fastWrite(d, lines[i].key, col1 + 3, row, kHighlightAttr);
    fastWrite(d, lines[i].what, col1 + 11, row, kFrameAttr);
  }
  // Indexed by the SortOrder value, so these must stand in the order of that enum.
  constexpr std::array<const char*, 5> kOrders = {" DOS", " NAME", " EXT", " SIZE", " TIME"};
  const std::string current = std::string(" Current: ") + kOrders[static_cast<size_t>(s_.order)] +
                              (s_.ascending ? " in ASCENDING order" : " in DESCENDING order") +
                              (zoomed_ ? " (Zoomed) " : " (not zoomed) ");
  writeCentred(d, current, row1 + 13, col1, col1 + 54, kHighlightAttr);
  for (;;) {
    const KeyPress k = readKeyPress(p_);
    // Mouse movement is passed over, or the slightest touch would close the panel; a key or a
    // mouse button closes it.
    if (k.kind != KeyPress::Kind::Mouse || !keys::isMouseMovement(k.code)) break;
  }
  restoreArea(d);
}

// The main loop: draw, wait for one key, act on it, draw again. NAME is filled for Chosen and is
// otherwise left empty.
PickStatus Picker::run(std::string_view mask, std::string& name) {
  name.clear();
  if (currentDirectory().empty()) return PickStatus::NoDirectory;
  std::string m(mask);
  // A drive alone lists that drive's current directory.
  if (m.size() == 2 && m[1] == ':') m += "*.*";
  setDirAndMask(m);
  Display& d = p_.display;
  const Cursor cursor = d.cursor;
  // A full copy of what lay under the box. It is put back at the end, and also when the box
  // changes size, so that no edge of the larger box is left behind.
  const TextScreen screen = d.out();
  read();
  const auto finish = [&](PickStatus status) {
    d.out() = screen;
    d.cursor = cursor;
    return status;
  };
  for (;;) {
    draw();
    // Nothing below this loop may run with an empty list, since entries_[selected_] is read there.
    // Each answer either ends the picker or reads another listing; Esc and a blank line both give
    // up.
    while (entries_.empty()) {
      fastWrite(d, "No files ... ", left() + 2, firstListRow(), kFileAttr);
      uint8_t endKey = 0;
      const std::string answer = askLine("  No files  - enter filename  ", "", endKey);
      if (answer.empty()) return finish(PickStatus::NoFiles);
      if (takeAnswer(answer, false, name)) return finish(PickStatus::Chosen);
      draw();
    }
    d.cursor.visible = false;
    const KeyPress k = readKeyPress(p_);
    int code = k.code;
    // Mouse movements stand for the arrow keys, the buttons for Esc and Enter.
    bool extended = k.kind == KeyPress::Kind::Extended || keys::isMouseMovement(code);
    if (k.kind == KeyPress::Kind::Mouse) {
      switch (code) {
        case keys::kMouseUp:
          code = keys::kUp;
          break;
        case keys::kMouseDown:
          code = keys::kDown;
          break;
        case keys::kMouseLeft:
          code = keys::kLeft;
          break;
        case keys::kMouseRight:
          code = keys::kRight;
          break;
        case keys::kRightButton:
          code = keys::kEsc;
          extended = false;
          break;
        default: {
          // A click on an entry chooses it; elsewhere the selected one.
          const MouseButtons at = mouseButtons(p_);
          const int line = at.row - firstListRow();
          // The inverse of drawList()'s columns: with left() 10, columns up to 25 give (25 - 12) /
          // 14 = 0, and 26, where the second name starts, gives 1.
          const int column = s_.detailedView ? 0 : (at.col - left() - 2) / kShortColumn;
          if (line >= 0 && line < listRows() && at.col > left() && at.col < right() &&
              column < perLine()) {
            const int index = (topLine_ + line) * perLine() + column;
            if (index < static_cast<int>(entries_.size())) selected_ = index;
          }
          code = keys::kEnter;
          extended = false;
          break;
        }
      }
    } else if (k.kind == KeyPress::Kind::Typed && code < 128) {
      // Limited to ASCII, so that CP437 letters keep their codes. The key handed to the name line
      // further down is still k, in the case it was typed in.
      code = upper(static_cast<char>(code));
    }
    const PickerEntry current = entries_[static_cast<size_t>(selected_)];
    const int page = listRows() * perLine();
    const auto sortBy = [&](SortOrder order) {
      // Asking for the order already in use does nothing and keeps the selection; a new order goes
      // back to the first entry.
      if (!s_.sortingAllowed || s_.order == order) return;
      s_.order = order;
      showBusy("Sorting files");
      sort();
      select(0);
    };
    if (!extended && code == keys::kEnter) {
      if (!current.directory) {
        name = dir_ + fullName(current);
        return finish(PickStatus::Chosen);
      }
      // Tested before the change of directory: when both settings are on, Enter returns the
      // directory, ".." included, and Alt-C and Alt-B are the ways to move.
      if (s_.returnDirectories) {
        name = dir_ + fullName(current);
        return finish(PickStatus::Chosen);
      }
      if (s_.directoryChangeAllowed) {
        // The mask is kept. From "", entry "SUB" gives "SUB\"; at a root parentOf() returns the
        // same directory, which is read again.
        dir_ = current.name == ".." ? parentOf(dir_) : dir_ + fullName(current) + "\\";
        read();
      }
    } else if (!extended && code == keys::kEsc) {
      if (s_.escapeAllowed) return finish(PickStatus::Escaped);
    } else if (!extended && code == keys::kSpace) {
      if (s_.viewToggleAllowed) {
        s_.detailedView = !s_.detailedView;
        d.out() = screen;
        // Line numbers mean other entries once perLine() changes, so scrolling starts over and
        // select() brings the selected entry back into view.
        topLine_ = 0;
        select(selected_);
      }
    } else if (!extended && code >= '!' && code <= '~') {
      if (!s_.typedNameAllowed) continue;
      // The character typed is the line's first.
      p_.input.keys.push_front(k);
      uint8_t endKey = 0;
      const std::string answer = askLine("  Enter filename (or Esc)  ", "", endKey);
      if (!answer.empty() && takeAnswer(answer, true, name)) return finish(PickStatus::Chosen);
    } else if (extended) {
      switch (code) {
        case keys::kUp:
          // One line up or down is perLine() entries; in the detailed view that is 1, the same as
          // Left and Right.
          select(selected_ - perLine());
          break;
        case keys::kDown:
          select(selected_ + perLine());
          break;
        case keys::kLeft:
          select(selected_ - 1);
          break;
        case keys::kRight:
          select(selected_ + 1);
          break;
        case keys::kHome:
          // In columns, Home and End stay within the line: with 3 columns, from entry 7 they go to
          // 6 and 8. Ctrl-Home and Ctrl-End reach the ends of the list in either view.
          select(s_.detailedView ? 0 : selected_ - selected_ % perLine());
          break;
        case keys::kEnd:
          select(s_.detailedView ? static_cast<int>(entries_.size()) - 1
                                 : selected_ - selected_ % perLine() + perLine() - 1);
          break;
        case keys::kPgUp:
          select(selected_ - page);
          break;
        case keys::kPgDn:
          select(selected_ + page);
          break;
        case keys::kCtrlHome:
          select(0);
          break;
        case keys::kCtrlEnd:
          select(static_cast<int>(entries_.size()) - 1);
          break;
        case keys::kF1:
          if (s_.helpAllowed) showHelp();
          break;
        default:
          if (code == keys::altLetter('D')) sortBy(SortOrder::Dos);
          if (code == keys::altLetter('N')) sortBy(SortOrder::Name);
          if (code == keys::altLetter('E')) sortBy(SortOrder::Extension);
          if (code == keys::altLetter('S')) sortBy(SortOrder::Size);
          if (code == keys::altLetter('T')) sortBy(SortOrder::Time);
          if (code == keys::altLetter('O') && s_.sortingAllowed) {
            s_.ascending = !s_.ascending;
            // Gives what sort() would with the new direction, as descending is the ascending list
            // reversed.
            std::reverse(entries_.begin(), entries_.end());
            select(0);
          }
          if (code == keys::altLetter('Z') && s_.zoomAllowed) {
            zoomed_ = !zoomed_;
            d.out() = screen;
            select(selected_);
          }
          if (code == keys::altLetter('C') && s_.directoryChangeAllowed) {
            // Kept so that a directory with nothing to list can be undone.
            const std::string oldDir = dir_, oldMask = mask_;
            uint8_t endKey = 0;
            const std::string answer = askLine("  Directory of Files  ", dir_ + mask_, endKey);
            if (endKey == keys::kEnter && !answer.empty()) {
              // The field starts out with the full dir_ and mask_, so the answer replaces both and
              // is not joined to dir_ as in takeAnswer().
              setDirAndMask(answer.ends_with(":") ? answer + "*.*" : answer);
              read();
              // With directories listed, one subdirectory is enough for the new place to stand.
              // Otherwise 800 Hz sounds for 200 ms and the old listing is read again, with its
              // first entry selected.
              if (entries_.empty()) {
                const ToneStep beep[] = {{800, 200}};
                playToneSteps(p_, beep);
                dir_ = oldDir;
                mask_ = oldMask;
                read();
              }
            }
          }
          if (code == keys::altLetter('B') && s_.directoryChangeAllowed) {
            const std::string parent = parentOf(dir_);
            // At a root nothing changes, so the list is not read again and the selection stays.
            if (parent != dir_) {
              dir_ = parent;
              read();
            }
          }
          break;
      }
    }
  }
}

}  // namespace

// Builds columns of fixed width from the packed DOS stamp, date in the high word and time in the
// low. Date 0x1E67 is year 15, month 3, day 7, shown "Mar 07,1995"; time 0x70A0 is hour 14, minute
// 5, shown " 2:05p".
std::string detailedLine(const PickerEntry& e) {
  std::string line = padded(e.ext.empty() ? e.name : e.name + "." + e.ext, 12);
  line += rightAligned(e.directory ? "<DIR>" : std::to_string(e.size), 8);
  line += "    ";
  const int date = static_cast<int>(e.dosDateTime >> 16);
  const int time = static_cast<int>(e.dosDateTime & 0xFFFF);
  // An unset stamp has month 0, which would index before the start of kMonths; it is shown as
  // January.
  const int month = std::clamp((date >> 5) & 15, 1, 12);
  line += kMonths[static_cast<size_t>(month - 1)];
  line += twoDigits(date & 31) + "," + std::to_string(1980 + (date >> 9));
  line += "    ";
  const int hour = time >> 11;
  const int minute = (time >> 5) & 63;
  // Hour 0 is shown as 0, not 12; noon is "12:00p".
  line += rightAligned(std::to_string(hour > 12 ? hour - 12 : hour), 2) + ":" + twoDigits(minute);
  line += hour < 12 ? "a" : "p";
  line += "  ";
  line += e.readOnly ? "R" : " ";
  line += "  ";  // hidden and system: no such files here
  line += e.directory ? " " : "A";
  return line;
}

std::string shortName(const PickerEntry& e) {
  return padded(fullName(e), 12);
}

// Sorts ascending; the direction is up to the caller. Letters a to z compare without regard to
// case, and Name and Extension break ties by each other. Comparing the stamps as numbers is
// chronological because the date is in the high word.
void sortEntries(std::vector<PickerEntry>& entries, SortOrder order) {
  const auto key = [order](const PickerEntry& e) {
    switch (order) {
      case SortOrder::Name:
        // Every case must return the same tuple type for the lambda to compile, so the parts an
        // order does not use are filled with equal values.
        return std::make_tuple(upperCase(e.name), upperCase(e.ext), 0u);
      case SortOrder::Extension:
        return std::make_tuple(upperCase(e.ext), upperCase(e.name), 0u);
      case SortOrder::Size:
        return std::make_tuple(std::string(), std::string(), e.size);
      case SortOrder::Time:
        return std::make_tuple(std::string(), std::string(), e.dosDateTime);
      case SortOrder::Dos:
        break;
    }
    return std::make_tuple(std::string(), std::string(), static_cast<uint32_t>(e.sequence));
  };
  // Stable, so entries with equal keys keep the order they had: sorting by name and then by size
  // leaves files of one size in name order.
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const PickerEntry& a, const PickerEntry& b) { return key(a) < key(b); });
}

PickStatus pickFile(Platform& p, PickerSettings& settings, std::string_view mask,
                    std::string& name) {
  Picker picker(p, settings);
  return picker.run(mask, name);
}

std::string chooseFile(Platform& p, PickerSettings& settings, std::string_view mask) {
  // Overwrites the order in the caller's settings but leaves the direction as it was.
  settings.order = SortOrder::Name;
  std::string name;
  // Esc, an empty listing and a missing current directory all come back as "".
  return pickFile(p, settings, mask, name) == PickStatus::Chosen ? name : std::string();
}

// Asks for a name in a small box; a blank answer opens the picker when OFFERDIRECTORY is set. A
// typed name is returned as it is, with no wildcard or directory handling. The cursor is left
// hidden.
std::string askFileName(Platform& p, std::string_view kind, std::string_view mask,
                        bool offerDirectory, bool allowDirectoryChange) {
  Display& d = p.display;
  saveArea(d, 17, 14, 63, 19);
  drawBox(d, 17, 14, 63, 19, 0x1E, 2);
  fastWrite(d, "Enter name of " + std::string(kind) + " file. ", 25, 15, 0x1E);
  fastWrite(d, std::string(28, ' '), 25, 16, 0x0E);
  d.cursor.col = 25;
  d.cursor.row = 16;
  d.cursor.visible = true;
  if (offerDirectory) fastWrite(d, "Press Enter for Directory.", 27, 18, 0x1E);
  const uint8_t textAttr = d.textAttr;
  d.textAttr = 0x0E;
  std::string field(28, ' ');
  uint8_t endKey = 0;
  editLine(p, field, 25, 16, false, endKey);
  d.textAttr = textAttr;
  // For an all-blank field the search gives npos, and npos + 1 wraps to 0, so the whole field is
  // erased.
  field.erase(field.find_last_not_of(' ') + 1);
  d.cursor.visible = false;
  // The box must be gone before the picker opens, as the picker copies the screen it finds and
  // puts that back at the end.
  restoreArea(d);
  if (endKey == keys::kEsc) return "";
  if (offerDirectory && field.empty()) {
    // Local settings, so view and order changes made in this picker do not carry over to the next
    // call.
    PickerSettings settings;
    settings.directoryChangeAllowed = allowDirectoryChange;
    return chooseFile(p, settings, mask);
  }
  return field;
}

}  // namespace lp
