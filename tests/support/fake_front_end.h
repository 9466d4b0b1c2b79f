// A front end for unit tests: queued input events, a virtual clock, the last
// screen shown and the sound calls made. An empty queue ends a blocking wait
// with the end-of-input termination, so a test can never hang.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/front_end.h"
#include "platform/termination.h"

namespace lp::test {

class FakeFrontEnd : public FrontEnd {
 public:
  struct SoundCall {
    enum class Kind { ToneOn, ToneOff, Bell };
    Kind kind = Kind::Bell;
    int freqHz = 0;  // ToneOn only
    int64_t atMs = 0;
    bool operator==(const SoundCall&) const = default;
  };

  // --- Script the input -------------------------------------------------

  FakeFrontEnd& event(const InputEvent& e) {
    queue_.push_back({pendingGapMs_, e});
    pendingGapMs_ = 0;
    return *this;
  }
  FakeFrontEnd& key(int code) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.code = code;
    return event(e);
  }
  // One typed character per byte of CP437TEXT.
  FakeFrontEnd& keys(std::string_view cp437Text) {
    for (char c : cp437Text) {
      InputEvent e;
      e.kind = InputEvent::Kind::Char;
      e.code = static_cast<uint8_t>(c);
      event(e);
    }
    return *this;
  }
  FakeFrontEnd& press(int col, int row, MouseButton button = MouseButton::Left) {
    return event(mouseEvent(InputEvent::Kind::MouseDown, col, row, button));
  }
  FakeFrontEnd& release(int col, int row, MouseButton button = MouseButton::Left) {
    return event(mouseEvent(InputEvent::Kind::MouseUp, col, row, button));
  }
  FakeFrontEnd& click(int col, int row) { return press(col, row).release(col, row); }
  FakeFrontEnd& rightClick(int col, int row) {
    return press(col, row, MouseButton::Right).release(col, row, MouseButton::Right);
  }
  // The pointer goes one cell in the direction of CODE (128 up, 129 down,
  // 130 left, 131 right), reported with that code.
  FakeFrontEnd& move(int code) {
    if (code == 128) pointerRow_ = std::max(1, pointerRow_ - 1);
    if (code == 129) pointerRow_ = std::min(kScreenRows, pointerRow_ + 1);
    if (code == 130) pointerCol_ = std::max(1, pointerCol_ - 1);
    if (code == 131) pointerCol_ = std::min(kScreenCols, pointerCol_ + 1);
    InputEvent e =
        mouseEvent(InputEvent::Kind::MouseMove, pointerCol_, pointerRow_, MouseButton::Left);
    e.code = code;
    return event(e);
  }
  // The pointer jumps to a cell, without a movement code.
  FakeFrontEnd& moveTo(int col, int row) {
    pointerCol_ = col;
    pointerRow_ = row;
    return event(mouseEvent(InputEvent::Kind::MouseMove, col, row, MouseButton::Left));
  }
  FakeFrontEnd& breakKey() {
    InputEvent e;
    e.kind = InputEvent::Kind::Break;
    return event(e);
  }
  // MS milliseconds pass, counted from when the previous event was taken,
  // before the next event arrives.
  FakeFrontEnd& waitMs(int64_t ms) {
    pendingGapMs_ += ms;
    return *this;
  }
  bool inputLeft() const { return !queue_.empty(); }

  // --- What the program did ---------------------------------------------

  int64_t clockMs = 0;
  bool mouse = true;
  uint32_t seed = 12345;
  std::optional<TextScreen> lastScreen;
  Cursor lastCursor;
  std::vector<SoundCall> sounds;
  int typeAheadFlushes = 0;
  bool suspended = false;

  // --- FrontEnd -----------------------------------------------------------

  void present(const TextScreen& screen, const Cursor& cursor) override {
    lastScreen = screen;
    lastCursor = cursor;
  }

  std::optional<InputEvent> waitInput(std::optional<int64_t> deadlineMs) override {
    if (queue_.empty()) {
      if (!deadlineMs) throw Termination{Termination::Kind::EndOfInput, 3};
      clockMs = std::max(clockMs, *deadlineMs);
      return std::nullopt;
    }
    const int64_t readyMs = headSinceMs_ + queue_.front().gapMs;
    if (readyMs > clockMs) {
      if (deadlineMs && *deadlineMs < readyMs) {
        clockMs = std::max(clockMs, *deadlineMs);
        return std::nullopt;
      }
      clockMs = readyMs;
    }
    InputEvent e = queue_.front().event;
    queue_.pop_front();
    headSinceMs_ = clockMs;
    return e;
  }

  int64_t nowMs() override { return clockMs; }
  void sleepUntil(int64_t ms) override { clockMs = std::max(clockMs, ms); }
  void flushTypeAhead() override { ++typeAheadFlushes; }
  bool hasMouse() const override { return mouse; }
  uint32_t randomSeed() override { return seed; }

  void toneOn(int freqHz) override { sounds.push_back({SoundCall::Kind::ToneOn, freqHz, clockMs}); }
  void toneOff() override { sounds.push_back({SoundCall::Kind::ToneOff, 0, clockMs}); }
  void bell() override { sounds.push_back({SoundCall::Kind::Bell, 0, clockMs}); }

  void suspendForChild() override { suspended = true; }
  void resumeAfterChild() override { suspended = false; }

 private:
  struct Queued {
    int64_t gapMs = 0;
    InputEvent event;
  };

  static InputEvent mouseEvent(InputEvent::Kind kind, int col, int row, MouseButton button) {
    InputEvent e;
    e.kind = kind;
    e.col = col;
    e.row = row;
    e.button = button;
    return e;
  }

  std::deque<Queued> queue_;
  int64_t pendingGapMs_ = 0;
  int64_t headSinceMs_ = 0;
  int pointerCol_ = 1;
  int pointerRow_ = 1;
};

}  // namespace lp::test
