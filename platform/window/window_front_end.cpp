// The window front end over SDL2's video: the renderer's 720x400 picture
// scaled by a whole factor and centred, text blinking at the VGA rate, the
// mouse pointer as an inverted cell, keys and buttons turned into the key
// reader's events. Waits block on SDL's event queue; a frame is drawn only
// when the screen, the blink phase or the pointer changed.
#include "platform/window/window_front_end.h"

#include <SDL.h>

#include <algorithm>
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
  WindowFrontEnd(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture,
                 const PlatformOptions& options, Trace& trace)
      : window_(window),
        renderer_(renderer),
        texture_(texture),
        mouse_(!options.noMouse),
        trace_(trace),
        start_(std::chrono::steady_clock::now()) {
    SDL_StartTextInput();
    SDL_ShowCursor(SDL_DISABLE);
    draw();
  }

  ~WindowFrontEnd() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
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
  void sleepUntil(int64_t ms) override {
    for (int64_t now = nowMs(); now < ms; now = nowMs())
      pumpWaiting(static_cast<int>(std::min(ms, nextBlinkChange(now)) - now));
  }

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
    if (!cursor_.visible && !blinking_) return now + kIdleWakeMs;
    return (now / kCursorBlinkHalfMs + 1) * kCursorBlinkHalfMs;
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

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: {
        InputEvent ev;
        ev.kind = InputEvent::Kind::Break;
        push(ev);
        break;
      }
      case SDL_WINDOWEVENT:
        dirty_ = true;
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
      InputEvent ev;
      ev.kind = InputEvent::Kind::Break;
      push(ev);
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

  // The largest whole multiple of 720x400 that fits, centred; below 1x the
  // picture shrinks with its aspect kept.
  SDL_Rect pictureRect() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const int scale = std::max(1, std::min(w / kImageWidth, h / kImageHeight));
    int pw = kImageWidth * scale, ph = kImageHeight * scale;
    if (pw > w || ph > h) {
      const double f =
          std::min(static_cast<double>(w) / kImageWidth, static_cast<double>(h) / kImageHeight);
      pw = static_cast<int>(kImageWidth * f);
      ph = static_cast<int>(kImageHeight * f);
    }
    return {(w - pw) / 2, (h - ph) / 2, pw, ph};
  }

  // The screen as shown, with the mouse pointer as the inverted cell.
  TextScreen shownScreen() const {
    TextScreen shown = screen_;
    if (mouse_ && pointerCol_ >= 1) {
      const uint8_t a = shown.attr(pointerCol_, pointerRow_);
      shown.setAttr(pointerCol_, pointerRow_,
                    static_cast<uint8_t>((a & 0x88) | ((a & 0x07) << 4) | ((a & 0x70) >> 4)));
    }
    return shown;
  }

  void drawIfNeeded() {
    const ScreenPhase phase = phaseAt(nowMs());
    const bool blinkMatters = cursor_.visible || blinking_;
    if (!dirty_ && (!blinkMatters || (phase.blinkVisible == phase_.blinkVisible &&
                                      phase.cursorVisible == phase_.cursorVisible)))
      return;
    phase_ = phase;
    draw();
  }

  static bool anyBlinkingCell(const TextScreen& screen) {
    for (int i = 0; i < kScreenCells; ++i)
      if (attrBlinks(screen.bytes[static_cast<size_t>(2 * i + 1)])) return true;
    return false;
  }

  void draw() {
    const std::vector<uint8_t> image = renderScreen(shownScreen(), cursor_, phase_);
    SDL_UpdateTexture(texture_, nullptr, image.data(), kImageWidth * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect r = pictureRect();
    SDL_RenderCopy(renderer_, texture_, nullptr, &r);
    SDL_RenderPresent(renderer_);
    dirty_ = false;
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
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  bool mouse_;
  Trace& trace_;
  std::chrono::steady_clock::time_point start_;
  TextScreen screen_;
  Cursor cursor_;
  ScreenPhase phase_;
  bool dirty_ = true;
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
  // Nearest-neighbour scaling keeps the dots square and sharp.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Hidden until the renderer is there: a renderer that needs another kind of
  // window makes SDL replace the first one, which would flash on the desktop.
  SDL_Window* window =
      SDL_CreateWindow("lessonplay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       2 * kImageWidth, 2 * kImageHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                   kImageWidth, kImageHeight)
               : nullptr;
  if (texture == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_ShowWindow(window);
  return std::make_unique<WindowFrontEnd>(window, renderer, texture, options, trace);
}

}  // namespace lp
