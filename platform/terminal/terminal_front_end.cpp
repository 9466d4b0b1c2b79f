// The terminal front end: the 80x25 screen centred in an ncursesw terminal,
// keys and mouse reports translated to the key reader's codes.
#include "platform/terminal/terminal_front_end.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <langinfo.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/key_codes.h"
#include "platform/terminal/terminal_mapping.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/termination.h"
#include "platform/text/cp437.h"

namespace lp {

namespace {

constexpr int kEscDelayMs = 25;
constexpr const char* kAnyMotionOn = "\x1b[?1003h";
constexpr const char* kAnyMotionOff = "\x1b[?1003l";

// The curses key codes with a fixed meaning.
struct CursesKey {
  int cursesCode;
  int code;
};
constexpr CursesKey kCursesKeys[] = {
    {KEY_UP, keys::kUp},       {KEY_DOWN, keys::kDown},
    {KEY_LEFT, keys::kLeft},   {KEY_RIGHT, keys::kRight},
    {KEY_HOME, keys::kHome},   {KEY_A1, keys::kHome},
    {KEY_END, keys::kEnd},     {KEY_C1, keys::kEnd},
    {KEY_PPAGE, keys::kPgUp},  {KEY_A3, keys::kPgUp},
    {KEY_NPAGE, keys::kPgDn},  {KEY_C3, keys::kPgDn},
    {KEY_IC, keys::kIns},      {KEY_DC, keys::kDel},
    {KEY_ENTER, keys::kEnter}, {KEY_BACKSPACE, keys::kBackspace},
    {KEY_B2, 128 + 76},    // keypad 5
    {KEY_BTAB, 128 + 15},  // Shift-Tab
};

// Keys that terminfo names only as extended capabilities; when the terminal
// description lacks one, the xterm sequence is taught to curses instead.
struct ExtendedKey {
  const char* capability;
  const char* xtermSequence;
  int code;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {"kHOM5", "\x1b[1;5H", keys::kCtrlHome}, {"kEND5", "\x1b[1;5F", keys::kCtrlEnd},
    {"kLFT5", "\x1b[1;5D", 128 + 115},       {"kRIT5", "\x1b[1;5C", 128 + 116},
    {"kNXT5", "\x1b[6;5~", 128 + 118},
};

// The sequences of the common terminals for the plain keys, taught to curses
// where the terminal description says otherwise, so that a TERM that does not
// quite match the terminal (inside a multiplexer, say) still gives the keys.
struct AlternateSequence {
  const char* sequence;
  int cursesCode;
};
constexpr AlternateSequence kAlternateSequences[] = {
    {"\x1b[A", KEY_UP},     {"\x1b[B", KEY_DOWN},    {"\x1b[C", KEY_RIGHT},  {"\x1b[D", KEY_LEFT},
    {"\x1bOA", KEY_UP},     {"\x1bOB", KEY_DOWN},    {"\x1bOC", KEY_RIGHT},  {"\x1bOD", KEY_LEFT},
    {"\x1b[H", KEY_HOME},   {"\x1b[F", KEY_END},     {"\x1bOH", KEY_HOME},   {"\x1bOF", KEY_END},
    {"\x1b[1~", KEY_HOME},  {"\x1b[4~", KEY_END},    {"\x1b[7~", KEY_HOME},  {"\x1b[8~", KEY_END},
    {"\x1b[2~", KEY_IC},    {"\x1b[3~", KEY_DC},     {"\x1b[5~", KEY_PPAGE}, {"\x1b[6~", KEY_NPAGE},
    {"\x1bOP", KEY_F(1)},   {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},   {"\x1bOS", KEY_F(4)},
    {"\x1b[11~", KEY_F(1)}, {"\x1b[12~", KEY_F(2)},  {"\x1b[13~", KEY_F(3)}, {"\x1b[14~", KEY_F(4)},
    {"\x1b[15~", KEY_F(5)}, {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)}, {"\x1b[19~", KEY_F(8)},
    {"\x1b[20~", KEY_F(9)}, {"\x1b[21~", KEY_F(10)}, {"\x1bOM", KEY_ENTER},
};

// Function keys: xterm numbers Shift-F1 as F13, Ctrl-F1 as F25, Alt-F1 as F49;
// the PC gives them scan codes 84, 94 and 104 onwards.
int functionKeyCode(int n) {
  if (n >= 1 && n <= 10) return keys::kF1 + n - 1;
  if (n >= 13 && n <= 22) return 128 + 84 + n - 13;
  if (n >= 25 && n <= 34) return 128 + 94 + n - 25;
  if (n >= 49 && n <= 58) return 128 + 104 + n - 49;
  return -1;
}

bool validString(const char* s) {
  return s != nullptr && s != reinterpret_cast<const char*>(-1) && *s != '\0';
}

class TerminalFrontEnd final : public FrontEnd {
 public:
  TerminalFrontEnd(SCREEN* screen, const PlatformOptions& options)
      : screen_(screen), start_(std::chrono::steady_clock::now()) {
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(kEscDelayMs);
    leaveok(stdscr, FALSE);
    if (has_colors() && start_color() == OK) {
      depth_ = colourDepthFor(true, COLORS);
      keepPairZeroTheTerminals();
    } else {
      depth_ = colourDepthFor(false, 0);
    }
    letCtrlCInterrupt();
    learnExtendedKeys();
    if (!options.noMouse) setUpMouse();
    buildResetSequence();
    werase(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
  }

  ~TerminalFrontEnd() override {
    if (anyMotion_) putp(kAnyMotionOff);
    curs_set(1);
    endwin();
    delscreen(screen_);
    removeTerminalRestore();
  }

  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  void present(const TextScreen& screen, const Cursor& cursor) override {
    wanted_ = screen;
    wantedCursor_ = cursor;
    havePicture_ = true;
    draw(false);
  }

  std::optional<InputEvent> waitInput(std::optional<int64_t> deadlineMs) override {
    int idleErrors = 0;
    for (;;) {
      if (takeBreakRequest()) {
        InputEvent ev;
        ev.kind = InputEvent::Kind::Break;
        return ev;
      }
      if (!pending_.empty()) {
        InputEvent ev = pending_.front();
        pending_.pop_front();
        return ev;
      }
      int waitMs = -1;
      if (deadlineMs) {
        const int64_t left = *deadlineMs - nowMs();
        waitMs = static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
      }
      wtimeout(stdscr, waitMs);
      wint_t ch = 0;
      const int r = wget_wch(stdscr, &ch);
      if (r == ERR) {
        if (deadlineMs && nowMs() >= *deadlineMs) return std::nullopt;
        // Before the deadline an error is a signal, or a terminal that is gone.
        if (++idleErrors > 3) {
          checkTerminalAlive();
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        continue;
      }
      idleErrors = 0;
      if (r == KEY_CODE_YES) {
        handleKeyCode(static_cast<int>(ch));
      } else {
        handleChar(static_cast<char32_t>(ch));
      }
    }
  }

  int64_t nowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }

  void sleepUntil(int64_t ms) override {
    std::this_thread::sleep_until(start_ + std::chrono::milliseconds(ms));
  }

  bool takeBreak() override { return takeBreakRequest(); }

  // Mouse events already taken stay: dropping a release would leave a button held.
  void flushTypeAhead() override {
    flushinp();
    std::erase_if(pending_, [](const InputEvent& ev) {
      return ev.kind == InputEvent::Kind::Key || ev.kind == InputEvent::Kind::Char;
    });
  }

  bool hasMouse() const override { return mouse_; }

  uint32_t randomSeed() override { return std::random_device{}(); }

  void toneOn(int freqHz) override { (void)freqHz; }
  void toneOff() override {}
  void bell() override { beep(); }

  void suspendForChild() override {
    if (anyMotion_) putp(kAnyMotionOff);
    def_prog_mode();
    endwin();
    setChildHasTerminal(true);
  }

  void resumeAfterChild() override {
    setChildHasTerminal(false);
    reset_prog_mode();
    if (anyMotion_) putp(kAnyMotionOn);
    refresh();
    clearok(curscr, TRUE);
    draw(true);
  }

 private:
  // Raw input, but Ctrl-C still interrupts: the terminal turns it into a
  // signal at once, so that a break reaches the program while nothing reads
  // the keyboard (a lesson that loops without end). The other keys that would
  // send a signal (Ctrl-\, Ctrl-Z) stay plain keys.
  void letCtrlCInterrupt() {
    struct termios modes {};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_lflag |= ISIG;
    modes.c_cc[VINTR] = 3;
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    if (tcsetattr(STDIN_FILENO, TCSADRAIN, &modes) == 0) def_prog_mode();
  }

  void learnExtendedKeys() {
    for (const AlternateSequence& alt : kAlternateSequences) {
      if (key_defined(alt.sequence) == 0) define_key(alt.sequence, alt.cursesCode);
    }
    int privateCode = KEY_MAX + 1;
    for (const ExtendedKey& key : kExtendedKeys) {
      int cursesCode = 0;
      const char* s = tigetstr(key.capability);
      if (validString(s)) cursesCode = key_defined(s);
      if (cursesCode <= 0) cursesCode = key_defined(key.xtermSequence);
      if (cursesCode <= 0) {
        cursesCode = privateCode++;
        define_key(key.xtermSequence, cursesCode);
      }
      extendedCodes_.push_back(CursesKey{cursesCode, key.code});
    }
  }

  // ncurses ends every update in colour pair 0. As the terminal's own colours
  // that costs only their reset; as white on black it would name both
  // colours again at the end of each frame (10 bytes more for a one-cell
  // change). The cells outside the 80 x 25 screen stay black all the same.
  void keepPairZeroTheTerminals() {
    if (use_default_colors() != OK) return;
    wbkgdset(stdscr, static_cast<chtype>(COLOR_PAIR(pairFor(terminalColours(0x07, depth_)))));
  }

  void setUpMouse() {
    mmask_t old = 0;
    const mmask_t got = mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, &old);
    if (got == 0) return;
    mouse_ = true;
    // Presses and releases come one by one: the programs count them themselves.
    mouseinterval(0);
    if (validString(tigetstr("kmous"))) {
      putp(kAnyMotionOn);
      anyMotion_ = true;
    }
  }

  void buildResetSequence() {
    std::string reset = "\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1006l";
    for (const char* cap : {"sgr0", "cnorm", "rmcup"}) {
      const char* s = tigetstr(cap);
      if (validString(s)) reset += s;
    }
    setTerminalResetSequence(reset);
  }

  // A terminal that has hung up gives errors without end: the program ends.
  // Input that is ready yet gives an error again is an end of file.
  void checkTerminalAlive() {
    struct pollfd pfd {};
    pfd.fd = STDIN_FILENO;
    pfd.events = POLLIN;
    if (poll(&pfd, 1, 0) >= 0 && (pfd.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
      Termination t;
      t.kind = Termination::Kind::Exit;
      t.exitCode = 1;
      throw t;
    }
  }

  void push(const InputEvent& ev) { pending_.push_back(ev); }

  void pushKey(int code) {
    InputEvent ev;
    ev.code = code;
    push(ev);
  }

  void handleChar(char32_t ch) {
    if (ch == 27) {
      handleEscape();
      return;
    }
    if (auto ev = eventForTypedChar(ch)) push(*ev);
  }

  // Esc alone, Alt-letter (Esc and the letter together), or the rest of a
  // sequence curses did not know, which is dropped rather than typed.
  void handleEscape() {
    wtimeout(stdscr, 0);
    wint_t next = 0;
    const int r = wget_wch(stdscr, &next);
    if (r == OK) {
      const char32_t c = static_cast<char32_t>(next);
      if (auto alt = altKeyFor(c)) {
        pushKey(*alt);
        return;
      }
      if (c == U'[' || c == U'O') {
        dropSequenceRest(c == U'O');
        return;
      }
      unget_wch(static_cast<wchar_t>(next));
    } else if (r == KEY_CODE_YES) {
      ungetch(static_cast<int>(next));
    }
    pushKey(keys::kEsc);
  }

  void dropSequenceRest(bool singleFinal) {
    wtimeout(stdscr, kEscDelayMs);
    for (int i = 0; i < 32; ++i) {
      wint_t c = 0;
      if (wget_wch(stdscr, &c) != OK) return;
      if (singleFinal || (c >= 0x40 && c <= 0x7E)) return;
    }
  }

  void handleKeyCode(int cursesCode) {
    if (cursesCode == KEY_RESIZE) {
      draw(true);
      return;
    }
    if (cursesCode == KEY_MOUSE) {
      handleMouse();
      return;
    }
    if (cursesCode >= KEY_F(1) && cursesCode <= KEY_F(63)) {
      const int code = functionKeyCode(cursesCode - KEY_F0);
      if (code >= 0) pushKey(code);
      return;
    }
    for (const CursesKey& k : kCursesKeys) {
      if (k.cursesCode == cursesCode) {
        pushKey(k.code);
        return;
      }
    }
    for (const CursesKey& k : extendedCodes_) {
      if (k.cursesCode == cursesCode) {
        pushKey(k.code);
        return;
      }
    }
  }

  static int buttonIndex(mmask_t state, mmask_t b1, mmask_t b2, mmask_t b3) {
    if (state & b1) return 0;
    if (state & b3) return 1;
    if (state & b2) return 2;
    return -1;
  }

  void pushButton(InputEvent::Kind kind, int index, const Cell& cell) {
    InputEvent ev;
    ev.kind = kind;
    ev.button = static_cast<MouseButton>(index);
    ev.col = cell.col;
    ev.row = cell.row;
    push(ev);
  }

  void handleMouse() {
    MEVENT me{};
    if (getmouse(&me) != OK) return;
    const ScreenPlacement placement = placement_;
    const std::optional<Cell> cell = cellUnder(placement, me.x, me.y);
    const mmask_t s = me.bstate;

    if (cell && *cell != lastMouseCell_ && (s & REPORT_MOUSE_POSITION)) {
      InputEvent ev;
      ev.kind = InputEvent::Kind::MouseMove;
      ev.code = movementCode(cell->col - lastMouseCell_.col, cell->row - lastMouseCell_.row);
      ev.col = cell->col;
      ev.row = cell->row;
      push(ev);
    }
    if (cell) lastMouseCell_ = *cell;

    const int pressed = buttonIndex(s, BUTTON1_PRESSED, BUTTON2_PRESSED, BUTTON3_PRESSED);
    if (pressed >= 0 && cell) {
      held_[static_cast<size_t>(pressed)] = true;
      pushButton(InputEvent::Kind::MouseDown, pressed, *cell);
    }
    const int clicked = buttonIndex(s, BUTTON1_CLICKED, BUTTON2_CLICKED, BUTTON3_CLICKED);
    if (clicked >= 0 && cell) {
      pushButton(InputEvent::Kind::MouseDown, clicked, *cell);
      pushButton(InputEvent::Kind::MouseUp, clicked, *cell);
    }
    // A release outside the screen still ends a press that began inside it.
    const int released = buttonIndex(s, BUTTON1_RELEASED, BUTTON2_RELEASED, BUTTON3_RELEASED);
    if (released >= 0 && held_[static_cast<size_t>(released)]) {
      held_[static_cast<size_t>(released)] = false;
      pushButton(InputEvent::Kind::MouseUp, released,
                 cell ? *cell : nearestCell(placement, me.x, me.y));
    }
  }

  // Pairs are made on first use and shared by the attributes that look the
  // same on this terminal, so that a terminal with few pairs still has enough.
  short pairFor(const TerminalColours& c) {
    if (c.fg < 0) return 0;
    const auto key = std::pair{c.fg, c.bg};
    if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
    if (nextPair_ >= COLOR_PAIRS) return 0;
    const short pair = static_cast<short>(nextPair_++);
    init_pair(pair, static_cast<short>(c.fg), static_cast<short>(c.bg));
    pairs_.emplace(key, pair);
    return pair;
  }

  void drawCell(int col, int row, uint8_t code, uint8_t attr) {
    wchar_t text[2] = {L' ', L'\0'};
    if (code != 0) text[0] = static_cast<wchar_t>(cp437ToUnicode(code));
    // A character the terminal's font would draw wide or not at all would
    // shift the rest of the row.
    if (wcwidth(text[0]) != 1) text[0] = L'?';
    const TerminalColours c = terminalColours(attr, depth_);
    attr_t a = A_NORMAL;
    if (c.bold) a |= A_BOLD;
    if (c.reverse) a |= A_REVERSE;
    if (attrBlinks(attr)) a |= A_BLINK;
    const short pair = pairFor(c);
    cchar_t cell{};
    setcchar(&cell, text, a, pair, nullptr);
    mvwadd_wch(stdscr, placement_.originRow + row - 1, placement_.originCol + col - 1, &cell);
  }

  void drawNotice(int cols, int rows) {
    werase(stdscr);
    std::string name = program_invocation_short_name;
    const std::string lines[] = {
        name + " needs a terminal of at least 80 x 25 characters",
        "(this one has " + std::to_string(cols) + " x " + std::to_string(rows) + ")",
    };
    // Word-wrapped and centred, as far as the terminal allows.
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
      std::string current;
      size_t pos = 0;
      while (pos < line.size()) {
        size_t end = line.find(' ', pos);
        if (end == std::string::npos) end = line.size();
        const std::string word = line.substr(pos, end - pos);
        if (!current.empty() && static_cast<int>(current.size() + 1 + word.size()) > cols) {
          wrapped.push_back(current);
          current.clear();
        }
        current += (current.empty() ? "" : " ") + word;
        pos = end + 1;
      }
      if (!current.empty()) wrapped.push_back(current);
    }
    const int top = std::max(0, (rows - static_cast<int>(wrapped.size())) / 2);
    for (size_t i = 0; i < wrapped.size() && top + static_cast<int>(i) < rows; ++i) {
      const std::string& line = wrapped[i];
      const int len = std::min(static_cast<int>(line.size()), cols);
      mvwaddnstr(stdscr, top + static_cast<int>(i), std::max(0, (cols - len) / 2), line.c_str(),
                 len);
    }
    setCursorVisibility(0);
  }

  void setCursorVisibility(int visibility) {
    if (visibility == cursorVisibility_) return;
    curs_set(visibility);
    cursorVisibility_ = visibility;
  }

  void draw(bool full) {
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    const bool resized = cols != drawnCols_ || rows != drawnRows_;
    drawnCols_ = cols;
    drawnRows_ = rows;
    placement_ = placeScreen(cols, rows);
    if (!placement_.fits) {
      if (resized || full || !showingNotice_) drawNotice(cols, rows);
      showingNotice_ = true;
      drawnValid_ = false;
      wnoutrefresh(stdscr);
      doupdate();
      return;
    }
    if (!havePicture_) return;
    const bool all = full || resized || showingNotice_ || !drawnValid_;
    if (all) werase(stdscr);
    showingNotice_ = false;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenCols; ++col) {
        const uint8_t code = wanted_.ch(col, row), attr = wanted_.attr(col, row);
        if (all || code != drawn_.ch(col, row) || attr != drawn_.attr(col, row)) {
          drawCell(col, row, code, attr);
        }
      }
    }
    drawn_ = wanted_;
    drawnValid_ = true;
    if (wantedCursor_.visible && TextScreen::inside(wantedCursor_.col, wantedCursor_.row)) {
      setCursorVisibility(wantedCursor_.shape == CursorShape::Underline ? 1 : 2);
      wmove(stdscr, placement_.originRow + wantedCursor_.row - 1,
            placement_.originCol + wantedCursor_.col - 1);
    } else {
      setCursorVisibility(0);
    }
    wnoutrefresh(stdscr);
    doupdate();
  }

  SCREEN* screen_;
  std::chrono::steady_clock::time_point start_;
  ColourDepth depth_ = ColourDepth::Mono;
  bool mouse_ = false;
  bool anyMotion_ = false;
  std::vector<CursesKey> extendedCodes_;
  std::deque<InputEvent> pending_;
  std::map<std::pair<int, int>, short> pairs_;
  int nextPair_ = 1;
  std::array<bool, 3> held_{};
  Cell lastMouseCell_{};

  TextScreen wanted_;
  Cursor wantedCursor_;
  bool havePicture_ = false;
  TextScreen drawn_;
  bool drawnValid_ = false;
  bool showingNotice_ = false;
  int drawnCols_ = -1;
  int drawnRows_ = -1;
  int cursorVisibility_ = -1;
  ScreenPlacement placement_;
};

// Box-drawing and other code page 437 forms need a UTF-8 character set; a
// plain C locale would print them as question marks.
void chooseLocale() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return;
  const char* name = std::setlocale(LC_CTYPE, nullptr);
  if (name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "");
  }
}

}  // namespace

std::unique_ptr<FrontEnd> makeTerminalFrontEnd(const PlatformOptions& options, Trace& trace,
                                               std::string& error) {
  (void)trace;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output must be a terminal (or use --headless)";
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set: the terminal type is not known";
    return nullptr;
  }
  if (!installTerminalRestore()) {
    error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return nullptr;
  }
  chooseLocale();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    removeTerminalRestore();
    error = std::string("cannot open the terminal of type ") + term;
    return nullptr;
  }
  set_term(screen);
  return std::make_unique<TerminalFrontEnd>(screen, options);
}

}  // namespace lp
