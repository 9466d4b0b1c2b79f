// The window front end over SDL2's video: the renderer's 720x400 picture
// scaled by a whole factor and centred, text blinking at the VGA rate, the
// mouse pointer as an inverted cell, keys and buttons turned into the key
// reader's events. Waits block on SDL's event queue.
//
// The picture is drawn straight into the window's own surface, not through
// an SDL renderer: without a GPU every renderer ends in the same surface
// after a software GL stack of its own (about 100 MB and a whole frame per
// change), while the surface takes only the cells that changed, and only
// those rectangles go to the display. A blink phase draws its blinking cells
// and the cursor's cell again, nothing else.
#include "platform/window/window_front_end.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <deque>
#include <random>
#include <thread>

#include "platform/key_codes.h"
#include "platform/render/png_file.h"
#include "platform/render/screen_image.h"
#include "platform/terminal/terminal_mapping.h"
#include "platform/text/cp437.h"

namespace lp {

namespace {

// VGA text mode blinks characters every 16 frames of 70 Hz and the cursor
// twice as fast: about 1.9 Hz and 3.75 Hz.
constexpr int64_t kTextBlinkHalfMs = 267;
constexpr int64_t kCursorBlinkHalfMs = 133;
// A wait with nothing to blink still looks up once a minute.
constexpr int64_t kIdleWakeMs = 60000;

// Extended keys without a typed character, as the key reader gives them.
int extendedCode(SDL_Keycode key, uint16_t mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  switch (key) {
    case SDLK_UP:
      return keys::kUp;
    case SDLK_DOWN:
      return keys::kDown;
    case SDLK_LEFT:
      return keys::kLeft;
    case SDLK_RIGHT:
      return keys::kRight;
    case SDLK_HOME:
      return ctrl ? keys::kCtrlHome : keys::kHome;
    case SDLK_END:
      return ctrl ? keys::kCtrlEnd : keys::kEnd;
    case SDLK_PAGEUP:
      return keys::kPgUp;
    case SDLK_PAGEDOWN:
      return keys::kPgDn;
    case SDLK_INSERT:
      return keys::kIns;
    case SDLK_DELETE:
      return keys::kDel;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return keys::kEnter;
    case SDLK_ESCAPE:
      return keys::kEsc;
    case SDLK_BACKSPACE:
      return keys::kBackspace;
    case SDLK_TAB:
      return keys::kTab;
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    const int n = static_cast<int>(key - SDLK_F1);
    // Shift, Ctrl and Alt with a function key: the PC's scan codes 84, 94, 104 on.
    if ((mod & KMOD_SHIFT) != 0) return 128 + 84 + n;
    if (ctrl) return 128 + 94 + n;
    if ((mod & KMOD_ALT) != 0) return 128 + 104 + n;
    return keys::kF1 + n;
  }
  return -1;
}

class WindowFrontEnd final : public FrontEnd {
 public:
  WindowFrontEnd(SDL_Window* window, const PlatformOptions& options, Trace& trace)
      : window_(window),
        mouse_(!options.noMouse),
        trace_(trace),
        start_(std::chrono::steady_clock::now()) {
    SDL_StartTextInput();
    SDL_ShowCursor(SDL_DISABLE);
    draw();
    SDL_ShowWindow(window_);
  }

  // The window is only hidden and left, with SDL's video, to the end of the
  // process, which follows: SDL sends a wake-up to the window on a second
  // display connection whenever an event arrives during a wait, and one
  // still under way when the window is destroyed comes back as an error
  // that Xlib's handler turns into exit code 1 when that connection closes.
  ~WindowFrontEnd() override { SDL_HideWindow(window_); }
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  void present(const TextScreen& screen, const Cursor& cursor) override {
    if (screen == screen_ && cursor == cursor_) return;
    screen_ = screen;
    cursor_ = cursor;
    blinking_ = anyBlinkingCell(screen);
    dirty_ = true;
    drawIfNeeded();
  }

  std::optional<InputEvent> waitInput(std::optional<int64_t> deadlineMs) override {
    for (;;) {
      if (closed_ || breakPending_) {
        breakPending_ = false;
        InputEvent ev;
        ev.kind = InputEvent::Kind::Break;
        return ev;
      }
      if (!pending_.empty()) {
        const InputEvent ev = pending_.front();
        pending_.pop_front();
        return ev;
      }
      const int64_t now = nowMs();
      if (deadlineMs && now >= *deadlineMs) {
        pumpWaiting(0);
        if (pending_.empty()) return std::nullopt;
        continue;
      }
      // Sleep on the event queue until the deadline or the next blink change.
      int64_t until = nextBlinkChange(now);
      if (deadlineMs) until = std::min(until, *deadlineMs);
      pumpWaiting(static_cast<int>(std::clamp<int64_t>(until - now, 0, INT_MAX)));
    }
  }

  int64_t nowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }

  // Events keep arriving while the program waits, so the window stays alive
  // and blinks; what they bring is kept for later.
  // A closed window ends the delay, so that the break is seen at once.
  void sleepUntil(int64_t ms) override {
    for (int64_t now = nowMs(); now < ms && !closed_; now = nowMs())
      pumpWaiting(static_cast<int>(std::min(ms, nextBlinkChange(now)) - now));
  }

  // Asked between every two chapter lines: the event queue is looked at only
  // every few thousand calls, and then at most every 50 ms.
  bool takeBreak() override {
    if (++breakLooks_ % 4096 == 0) {
      const int64_t now = nowMs();
      if (now - lastBreakLookMs_ >= 50) {
        lastBreakLookMs_ = now;
        pumpWaiting(0);
      }
    }
    if (!closed_ && !breakPending_) return false;
    breakPending_ = false;
    return true;
  }

  bool closed() const override { return closed_; }

  void flushTypeAhead() override {
    pumpWaiting(0);
    std::erase_if(pending_, [](const InputEvent& ev) {
      return ev.kind == InputEvent::Kind::Key || ev.kind == InputEvent::Kind::Char;
    });
  }

  bool hasMouse() const override { return mouse_; }
  uint32_t randomSeed() override { return std::random_device{}(); }
  void toneOn(int freqHz) override { (void)freqHz; }
  void toneOff() override {}
  void bell() override {}
  // A child program has no terminal of its own here; the window waits for it.
  void suspendForChild() override {}
  void resumeAfterChild() override {
    dirty_ = true;
    drawIfNeeded();
  }

 private:
  // The next moment the picture changes by itself; far off when nothing on
  // the screen blinks, so that a wait sleeps until input.
  int64_t nextBlinkChange(int64_t now) const {
    if (closed_ || (!cursor_.visible && !blinking_)) return now + kIdleWakeMs;
    const int64_t half = cursor_.visible ? kCursorBlinkHalfMs : kTextBlinkHalfMs;
    return (now / half + 1) * half;
  }

  ScreenPhase phaseAt(int64_t now) const {
    return {(now / kTextBlinkHalfMs) % 2 == 0, (now / kCursorBlinkHalfMs) % 2 == 0};
  }

  // Waits up to TIMEOUTMS for the first event, then takes every one queued.
  void pumpWaiting(int timeoutMs) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, std::max(timeoutMs, 0)) != 0) {
      handle(e);
      while (SDL_PollEvent(&e) != 0) handle(e);
    }
    drawIfNeeded();
  }

  void push(const InputEvent& ev) { pending_.push_back(ev); }
  void pushKey(int code) {
    InputEvent ev;
    ev.code = code;
    push(ev);
  }

  // The close button, the window manager's close, Alt-F4, or the end asked
  // of the process (SDL turns SIGINT and SIGTERM into a quit): the window
  // goes at once, and the program ends as after a break.
  void close() {
    if (closed_) return;
    closed_ = true;
    SDL_HideWindow(window_);
    trace_.line("window closed");
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        close();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            close();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            surfaceValid_ = false;
            dirty_ = true;
            break;
          default:
            break;
        }
        break;
      case SDL_TEXTINPUT:
        handleText(e.text.text);
        break;
      case SDL_KEYDOWN:
        handleKey(e.key.keysym);
        break;
      case SDL_MOUSEMOTION:
        if (mouse_) handleMotion(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (mouse_) handleButton(e.button);
        break;
      default:
        break;
    }
  }

  void handleText(const char* utf8) {
    if (altHeld_) return;  // Alt-letters came as keys already
    const std::string_view text(utf8);
    size_t pos = 0;
    while (pos < text.size()) {
      if (auto ev = eventForTypedChar(decodeUtf8(text, pos))) push(*ev);
    }
  }

  void handleKey(const SDL_Keysym& k) {
    const uint16_t mod = k.mod;
    altHeld_ = (mod & KMOD_ALT) != 0 && (mod & KMOD_CTRL) == 0;
    if (k.sym == SDLK_F4 && altHeld_) return close();
    if ((k.sym == SDLK_RETURN) && altHeld_) {
      fullScreen_ = !fullScreen_;
      SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      return;
    }
    if (k.sym == SDLK_F12) {
      writeScreenshot();
      return;
    }
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    if (k.sym == SDLK_PAUSE || (ctrl && k.sym == SDLK_c)) {
      breakPending_ = true;
      return;
    }
    if (k.sym >= SDLK_a && k.sym <= SDLK_z) {
      const char letter = static_cast<char>('A' + (k.sym - SDLK_a));
      if (altHeld_) return pushKey(keys::altLetter(letter));
      if (ctrl) return pushKey(keys::ctrlLetter(letter));
      return;  // the letter itself comes as text
    }
    const int code = extendedCode(k.sym, mod);
    if (code >= 0) pushKey(code);
  }

  // The cell under window dots X, Y, or nothing outside the picture.
  std::optional<std::pair<int, int>> cellAt(int x, int y) const {
    const SDL_Rect r = pictureRect();
    if (r.w <= 0 || r.h <= 0 || x < r.x || y < r.y || x >= r.x + r.w || y >= r.y + r.h)
      return std::nullopt;
    return std::pair{1 + (x - r.x) * kScreenCols / r.w, 1 + (y - r.y) * kScreenRows / r.h};
  }

  void handleMotion(int x, int y) {
    const auto cell = cellAt(x, y);
    if (!cell || (cell->first == pointerCol_ && cell->second == pointerRow_)) return;
    InputEvent ev;
    ev.kind = InputEvent::Kind::MouseMove;
    ev.code = movementCode(cell->first - pointerCol_, cell->second - pointerRow_);
    ev.col = cell->first;
    ev.row = cell->second;
    pointerCol_ = cell->first;
    pointerRow_ = cell->second;
    dirty_ = true;
    push(ev);
  }

  void handleButton(const SDL_MouseButtonEvent& b) {
    MouseButton button;
    if (b.button == SDL_BUTTON_LEFT) {
      button = MouseButton::Left;
    } else if (b.button == SDL_BUTTON_RIGHT) {
      button = MouseButton::Right;
    } else if (b.button == SDL_BUTTON_MIDDLE) {
      button = MouseButton::Middle;
    } else {
      return;
    }
    handleMotion(b.x, b.y);
    InputEvent ev;
    ev.kind =
        b.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
    ev.button = button;
    ev.col = pointerCol_;
    ev.row = pointerRow_;
    push(ev);
  }

  // The largest whole multiple of 720x400 that fits, centred (the window is
  // never smaller than 720x400).
  SDL_Rect pictureRect() const {
    const int w = surface_ ? surface_->w : kImageWidth;
    const int h = surface_ ? surface_->h : kImageHeight;
    const int scale = std::max(1, std::min(w / kImageWidth, h / kImageHeight));
    const int pw = kImageWidth * scale, ph = kImageHeight * scale;
    return {(w - pw) / 2, (h - ph) / 2, pw, ph};
  }

  // The screen as shown, with the mouse pointer as the inverted cell.
  TextScreen shownScreen() const {
    return mouse_ ? withMousePointer(screen_, pointerCol_, pointerRow_) : screen_;
  }

  void drawIfNeeded() {
    const ScreenPhase phase = phaseAt(nowMs());
    const bool phaseShows = (blinking_ && phase.blinkVisible != phase_.blinkVisible) ||
                            (cursor_.visible && phase.cursorVisible != phase_.cursorVisible);
    if (!dirty_ && !phaseShows) return;
    phase_ = phase;
    draw();
  }

  static bool anyBlinkingCell(const TextScreen& screen) {
    for (int i = 0; i < kScreenCells; ++i)
      if (attrBlinks(screen.bytes[static_cast<size_t>(2 * i + 1)])) return true;
    return false;
  }

  // The cells whose picture differs from the one drawn last: changed ones,
  // blinking ones across a blink phase, the old and the new cursor cell.
  bool cellChanged(const TextScreen& shown, int col, int row) const {
    const uint8_t attr = shown.attr(col, row);
    if (shown.ch(col, row) != drawnScreen_.ch(col, row) || attr != drawnScreen_.attr(col, row))
      return true;
    if (attrBlinks(attr) && phase_.blinkVisible != drawnPhase_.blinkVisible) return true;
    const auto cursorOn = [](const Cursor& c, ScreenPhase ph, int cl, int rw) {
      return c.visible && ph.cursorVisible && c.col == cl && c.row == rw;
    };
    const bool was = cursorOn(drawnCursor_, drawnPhase_, col, row);
    const bool is = cursorOn(cursor_, phase_, col, row);
    return was != is || (is && cursor_.shape != drawnCursor_.shape);
  }

  // The cell's dots, each SCALE x SCALE pixels, into the window surface.
  void drawCell(const TextScreen& shown, int col, int row, const SDL_Rect& picture, int scale) {
    const CellDots dots = renderCell(shown, cursor_, phase_, col, row);
    const int x0 = picture.x + (col - 1) * kCellWidthDots * scale;
    const int y0 = picture.y + (row - 1) * kCellHeightDots * scale;
    auto* base = static_cast<uint8_t*>(surface_->pixels);
    const bool direct = surface_->format->BytesPerPixel == 4;
    for (int dy = 0; dy < kCellHeightDots; ++dy) {
      for (int sy = 0; sy < scale; ++sy) {
        const int y = y0 + dy * scale + sy;
        auto* line =
            reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * surface_->pitch);
        for (int dx = 0; dx < kCellWidthDots; ++dx) {
          const uint32_t pixel = pixels_[dots[static_cast<size_t>(dy * kCellWidthDots + dx)]];
          const int x = x0 + dx * scale;
          if (direct) {
            std::fill_n(line + x, scale, pixel);
          } else {
            SDL_Rect dot{x, y, scale, 1};
            SDL_FillRect(surface_, &dot, pixel);
          }
        }
      }
    }
  }

  void draw() {
    dirty_ = false;
    if (closed_) return;
    if (!surfaceValid_) {
      // A new size gives a new surface; everything is drawn on it again.
      surface_ = SDL_GetWindowSurface(window_);
      if (surface_ == nullptr) return;
      for (size_t i = 0; i < pixels_.size(); ++i) {
        const Rgb c = kVgaPalette[i];
        pixels_[i] = SDL_MapRGB(surface_->format, c.r, c.g, c.b);
      }
      SDL_FillRect(surface_, nullptr, pixels_[0]);
    }
    const TextScreen shown = shownScreen();
    const SDL_Rect picture = pictureRect();
    const int scale = picture.w / kImageWidth;
    const int cellW = kCellWidthDots * scale, cellH = kCellHeightDots * scale;
    const bool all = !surfaceValid_;
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    // Runs of changed cells on a row go to the display as one rectangle.
    std::vector<SDL_Rect> rects;
    for (int row = 1; row <= kScreenRows; ++row) {
      int runFrom = 0;
      for (int col = 1; col <= kScreenCols + 1; ++col) {
        const bool changed = col <= kScreenCols && (all || cellChanged(shown, col, row));
        if (changed) {
          drawCell(shown, col, row, picture, scale);
          if (runFrom == 0) runFrom = col;
        } else if (runFrom != 0) {
          rects.push_back({picture.x + (runFrom - 1) * cellW, picture.y + (row - 1) * cellH,
                           (col - runFrom) * cellW, cellH});
          runFrom = 0;
        }
      }
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    drawnScreen_ = shown;
    drawnCursor_ = cursor_;
    drawnPhase_ = phase_;
    if (all) {
      surfaceValid_ = SDL_UpdateWindowSurface(window_) == 0;
    } else if (!rects.empty()) {
      if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
        surfaceValid_ = false;
    }
  }

  // F12: a numbered picture of the screen as the lesson drew it (no pointer),
  // in the current folder.
  void writeScreenshot() {
    char name[32];
    for (;;) {
      std::snprintf(name, sizeof name, "screen%04d.png", ++screenshots_);
      if (SDL_RWops* existing = SDL_RWFromFile(name, "rb")) {
        SDL_RWclose(existing);
        continue;
      }
      break;
    }
    if (writePng(name, {kImageWidth, kImageHeight, renderScreen(screen_, cursor_)}))
      trace_.line(std::string("screenshot ") + name);
  }

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // the window's own, valid until its size changes
  bool surfaceValid_ = false;
  std::array<uint32_t, 16> pixels_{};  // the palette in the surface's pixel format
  bool mouse_;
  Trace& trace_;
  std::chrono::steady_clock::time_point start_;
  TextScreen screen_;
  Cursor cursor_;
  ScreenPhase phase_;
  // What the surface shows now.
  TextScreen drawnScreen_;
  Cursor drawnCursor_;
  ScreenPhase drawnPhase_;
  bool dirty_ = true;
  bool closed_ = false;
  bool breakPending_ = false;
  uint32_t breakLooks_ = 0;
  int64_t lastBreakLookMs_ = 0;
  bool blinking_ = false;
  bool altHeld_ = false;
  bool fullScreen_ = false;
  int pointerCol_ = 0;
  int pointerRow_ = 0;
  int screenshots_ = 0;
  std::deque<InputEvent> pending_;
};

}  // namespace

std::unique_ptr<FrontEnd> makeWindowFrontEnd(const PlatformOptions& options, Trace& trace,
                                             std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // The surface is the display's own memory (shared with the X server), not
  // a texture of a renderer that SDL would otherwise put behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Hidden until its first picture is drawn. Its title is the program's
  // name (lessonplay, quizplay), by which a desktop tells the two apart.
  SDL_Window* window = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 2 * kImageWidth, 2 * kImageHeight,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kImageWidth, kImageHeight);
  return std::make_unique<WindowFrontEnd>(window, options, trace);
}

}  // namespace lp
