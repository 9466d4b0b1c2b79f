// The browser front end: the renderer's 720x400 picture put into the page's
// canvas (the page scales it by a whole factor), text blinking at the VGA
// rate, the mouse pointer as an inverted cell, the page's keys and buttons
// turned into the key reader's events. A wait sleeps (ASYNCIFY) until an
// event, its deadline or the next blink phase; a chapter that never waits
// still gives the page a turn every animation frame, from takeBreak.

#include <algorithm>
#include <array>
#include <deque>

#include "platform/render/screen_image.h"
#include "platform/session/interactive_front_end.h"
#include "platform/terminal/terminal_mapping.h"

extern "C" {
int lp_page_there();
void lp_page_start();
void lp_page_present(const uint8_t* rgba, int width, int height);
double lp_page_now_ms();
void lp_page_wait(int timeoutMs);
void lp_page_yield();
int lp_page_take(int* out);
int lp_page_take_break();
}

namespace lp {

namespace {

// VGA text mode blinks characters every 16 frames of 70 Hz and the cursor
// twice as fast: about 1.9 Hz and 3.75 Hz.
constexpr int64_t kTextBlinkHalfMs = 267;
constexpr int64_t kCursorBlinkHalfMs = 133;
// A chapter that runs without waiting runs this long at a time, then lets
// the page paint and take keys until the next animation frame.
constexpr double kFrameMs = 10;

// The page's events, as the glue queues them: kind, code, x, y, button.
// Leave: the mouse left the canvas, and the pointer is not drawn until it is back.
enum class PageEvent { Key = 0, Char = 1, Move = 2, Down = 3, Up = 4, Leave = 5 };

class BrowserFrontEnd final : public FrontEnd {
 public:
  explicit BrowserFrontEnd(const PlatformOptions& options)
      : mouse_(!options.noMouse), start_(lp_page_now_ms()) {
    lp_page_start();
    draw();
  }

  void present(const TextScreen& screen, const Cursor& cursor) override {
    if (screen == screen_ && cursor == cursor_) return;
    screen_ = screen;
    cursor_ = cursor;
    blinking_ = false;
    for (int i = 0; i < kScreenCells && !blinking_; ++i)
      blinking_ = attrBlinks(screen.bytes[static_cast<size_t>(2 * i + 1)]);
    dirty_ = true;
    drawIfNeeded();
  }

  std::optional<InputEvent> waitInput(std::optional<int64_t> deadlineMs) override {
    for (;;) {
      take();
      if (!pending_.empty()) {
        const InputEvent ev = pending_.front();
        pending_.pop_front();
        return ev;
      }
      const int64_t now = nowMs();
      if (deadlineMs && now >= *deadlineMs) return std::nullopt;
      sleepUntilChange(now, deadlineMs);
    }
  }

  int64_t nowMs() override { return static_cast<int64_t>(lp_page_now_ms() - start_); }

  void sleepUntil(int64_t ms) override {
    for (int64_t now = nowMs(); now < ms; now = nowMs()) {
      sleepUntilChange(now, ms);
      take();
    }
  }

  bool frameDue() override { return lp_page_now_ms() - lastTurnMs_ >= kFrameMs; }

  bool takeBreak() override {
    if (frameDue()) {
      drawIfNeeded();
      lp_page_yield();
      lastTurnMs_ = lp_page_now_ms();
    }
    return lp_page_take_break() != 0;
  }

  void flushTypeAhead() override {
    take();
    std::erase_if(pending_, [](const InputEvent& ev) {
      return ev.kind == InputEvent::Kind::Key || ev.kind == InputEvent::Kind::Char;
    });
  }

  bool hasMouse() const override { return mouse_; }
  uint32_t randomSeed() override { return static_cast<uint32_t>(lp_page_now_ms() * 1000.0); }
  void toneOn(int freqHz) override { (void)freqHz; }
  void toneOff() override {}
  void bell() override {}
  void suspendForChild() override {}
  void resumeAfterChild() override {
    dirty_ = true;
    drawIfNeeded();
  }

 private:
  // Sleeps until an event, DEADLINE or the next moment the picture changes
  // by itself (none while nothing blinks).
  void sleepUntilChange(int64_t now, std::optional<int64_t> deadlineMs) {
    // What the events alone changed (the pointer) is shown before the sleep.
    drawIfNeeded();
    std::optional<int64_t> until = deadlineMs;
    if (cursor_.visible || blinking_) {
      const int64_t next = (now / kCursorBlinkHalfMs + 1) * kCursorBlinkHalfMs;
      until = until ? std::min(*until, next) : next;
    }
    lp_page_wait(until ? static_cast<int>(std::max<int64_t>(*until - now, 0)) : -1);
    lastTurnMs_ = lp_page_now_ms();
    drawIfNeeded();
  }

  // Moves the page's queued events into the key reader's.
  void take() {
    if (lp_page_take_break() != 0) {
      InputEvent ev;
      ev.kind = InputEvent::Kind::Break;
      pending_.push_back(ev);
    }
    std::array<int, 5> e{};
    while (lp_page_take(e.data()) != 0) handle(e);
  }

  void handle(const std::array<int, 5>& e) {
    switch (static_cast<PageEvent>(e[0])) {
      case PageEvent::Key: {
        InputEvent ev;
        ev.code = e[1];
        pending_.push_back(ev);
        break;
      }
      case PageEvent::Char:
        if (auto ev = eventForTypedChar(static_cast<char32_t>(e[1]))) pending_.push_back(*ev);
        break;
      case PageEvent::Move:
      case PageEvent::Down:
      case PageEvent::Up:
        if (mouse_) handleMouse(static_cast<PageEvent>(e[0]), e[2], e[3], e[4]);
        break;
      case PageEvent::Leave:
        pointerShown_ = false;
        dirty_ = true;
        break;
    }
  }

  void handleMouse(PageEvent kind, int x, int y, int button) {
    const int col = std::clamp(1 + x / kCellWidthDots, 1, kScreenCols);
    const int row = std::clamp(1 + y / kCellHeightDots, 1, kScreenRows);
    if (!pointerShown_) dirty_ = true;
    pointerShown_ = true;
    if (col != pointerCol_ || row != pointerRow_) {
      InputEvent move;
      move.kind = InputEvent::Kind::MouseMove;
      move.code = movementCode(col - pointerCol_, row - pointerRow_);
      move.col = col;
      move.row = row;
      pointerCol_ = col;
      pointerRow_ = row;
      dirty_ = true;
      pending_.push_back(move);
    }
    if (kind == PageEvent::Move || button < 0 || button > 2) return;
    InputEvent ev;
    ev.kind = kind == PageEvent::Down ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
    ev.button = static_cast<MouseButton>(button);
    ev.col = col;
    ev.row = row;
    pending_.push_back(ev);
  }

  ScreenPhase phaseAt(int64_t now) const {
    return {(now / kTextBlinkHalfMs) % 2 == 0, (now / kCursorBlinkHalfMs) % 2 == 0};
  }

  // The screen as shown, with the mouse pointer as the inverted cell.
  TextScreen shownScreen() const {
    return (mouse_ && pointerShown_) ? withMousePointer(screen_, pointerCol_, pointerRow_)
                                     : screen_;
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

  void draw() {
    const std::vector<uint8_t> image = renderScreen(shownScreen(), cursor_, phase_);
    lp_page_present(image.data(), kImageWidth, kImageHeight);
    dirty_ = false;
  }

  bool mouse_;
  double start_;
  double lastTurnMs_ = 0;
  TextScreen screen_;
  Cursor cursor_;
  ScreenPhase phase_;
  bool dirty_ = true;
  bool blinking_ = false;
  int pointerCol_ = 0;
  int pointerRow_ = 0;
  bool pointerShown_ = false;
  std::deque<InputEvent> pending_;
};

}  // namespace

std::unique_ptr<FrontEnd> makeInteractiveFrontEnd(const PlatformOptions& options, Trace&,
                                                  std::string& error) {
  if (lp_page_there() == 0) {
    error = "no terminal in this build: use --headless";
    return nullptr;
  }
  return std::make_unique<BrowserFrontEnd>(options);
}

}  // namespace lp
