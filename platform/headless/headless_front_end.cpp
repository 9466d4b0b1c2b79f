// The headless front end: the screen kept in memory, input taken from the
// script, snapshots appended to the dump file, and the virtual or real clock.
#include "platform/headless/headless_front_end.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/headless/input_script.h"
#include "platform/headless/snapshot.h"
#include "platform/key_codes.h"
#include "platform/render/png_file.h"
#include "platform/render/screen_image.h"
#include "platform/termination.h"

namespace lp {

namespace {

// Plays a list of input steps against the program and remembers the last screen it presented.
// waitInput walks the steps: a snapshot is written on the spot, a wait moves the clock, and the
// rest become events in a queue that is emptied before the next step is looked at. takeBreak works
// on the same queue and step index, so a break can also be taken between reads. When the steps run
// out, a last snapshot is written and a Termination is thrown. The factory at the end parses the
// script and opens the outputs before it builds the front end.
constexpr uint32_t kHeadlessSeed = 1;

// Gives nothing both when the file cannot be opened and when a read fails part way, so half a
// script is not run as if it were whole. An empty file gives an empty string.
std::optional<std::string> readTextFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string text;
  std::array<char, 4096> buffer{};
  size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0)
    text.append(buffer.data(), got);
  // fread returns 0 on an error as well as at the end of the file; only the stream's error flag
  // tells them apart, and it must be read before fclose.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return text;
}

class HeadlessFrontEnd final : public FrontEnd {
 public:
  // Takes over the dump stream, which may be null when no dump is wanted. The trace is held by
  // reference and must outlive this object.
  HeadlessFrontEnd(std::vector<ScriptStep> steps, std::FILE* dump,
                   std::optional<std::string> pngDir, bool virtualClock, bool mouse, Trace& trace)
      : steps_(std::move(steps)),
        dump_(dump),
        pngDir_(std::move(pngDir)),
        virtualClock_(virtualClock),
        mouse_(mouse),
        trace_(trace),
        start_(std::chrono::steady_clock::now()) {}

  ~HeadlessFrontEnd() override {
    if (dump_ != nullptr) std::fclose(dump_);
  }
  // The destructor closes the dump, so a copy would close the same stream twice.
  HeadlessFrontEnd(const HeadlessFrontEnd&) = delete;
  HeadlessFrontEnd& operator=(const HeadlessFrontEnd&) = delete;

  void present(const TextScreen& screen, const Cursor& cursor) override {
    screen_ = screen;
    cursor_ = cursor;
  }

  // The deadline matters only while a wait step is running. Any other step is handled at once,
  // even for a request that only polls, and an exhausted script throws instead of timing out.
  std::optional<InputEvent> waitInput(std::optional<int64_t> deadlineMs) override {
    for (;;) {
      if (!pending_.empty()) {
        InputEvent event = pending_.front();
        pending_.pop_front();
        return event;
      }
      // endOfInput does not return, so the index below is in range.
      if (next_ >= steps_.size()) endOfInput();
      const ScriptStep& step = steps_[next_];
      if (step.kind == ScriptStep::Kind::Snap) {
        writeSnapshot();
        ++next_;
        continue;
      }
      if (step.kind != ScriptStep::Kind::Wait) {
        // This may queue nothing, as for a mouse step without a mouse or a release with no button
        // held; the loop then goes on to the next step.
        expand(step);
        ++next_;
        continue;
      }
      // A wait counts from the first request that meets it; a request whose
      // deadline comes first times out and leaves the rest of the wait.
      const int64_t now = nowMs();
      if (!waitEndMs_) waitEndMs_ = now + step.waitMs;
      if (*waitEndMs_ > now) {
        // A wait of 500 first met at 1000 ends at 1500. A request with deadline 1200 moves the
        // clock to 1200 and times out; the next one finds the end still at 1500 and has 300 left.
        // A deadline equal to the end does not time out here: the wait completes and the next step
        // is tried.
        if (deadlineMs && *deadlineMs < *waitEndMs_) {
          if (*deadlineMs > now) advanceTo(*deadlineMs);
          return std::nullopt;
        }
        advanceTo(*waitEndMs_);
      }
      // Without the reset the next wait step would inherit this end and pass at once; with it,
      // waits in a row add up.
      waitEndMs_.reset();
      ++next_;
    }
  }

  int64_t nowMs() override {
    if (virtualClock_) return virtualNowMs_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }

  void sleepUntil(int64_t ms) override { advanceTo(ms); }

  // A "Ctrl-Break" next in the script is a break typed now, whether the
  // program reads input or not; anything before it keeps it for later.
  bool takeBreak() override {
    if (!pending_.empty() || next_ >= steps_.size() ||
        steps_[next_].kind != ScriptStep::Kind::Break)
      return false;
    // The step is used up without going through the queue, so waitInput does not deliver the same
    // break again.
    ++next_;
    return true;
  }

  // Scripted input is never typed ahead, so there is nothing to drop.
  void flushTypeAhead() override {}
  bool hasMouse() const override { return mouse_; }
  uint32_t randomSeed() override { return kHeadlessSeed; }

  // Silent: the speaker layer traces tones and the bell.
  void toneOn(int) override {}
  void toneOff() override {}
  void bell() override {}
  void suspendForChild() override {}
  void resumeAfterChild() override {}

 private:
  // A time already past changes nothing: the virtual clock does not run backwards, and the real
  // sleep returns at once.
  void advanceTo(int64_t ms) {
    if (virtualClock_) {
      virtualNowMs_ = std::max(virtualNowMs_, ms);
    } else {
      std::this_thread::sleep_until(start_ + std::chrono::milliseconds(ms));
    }
  }

  void expand(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    auto event = [](InputEvent::Kind kind, int code, int col, int row, MouseButton button) {
      InputEvent e;
      e.kind = kind;
      e.code = code;
      e.col = col;
      e.row = row;
      e.button = button;
      return e;
    };
    switch (step.kind) {
      case Kind::Key:
        pending_.push_back(event(InputEvent::Kind::Key, step.code, 0, 0, MouseButton::Left));
        return;
      case Kind::Typed:
        pending_.push_back(event(InputEvent::Kind::Char, step.code, 0, 0, MouseButton::Left));
        return;
      case Kind::Break:
        pending_.push_back(event(InputEvent::Kind::Break, 0, 0, 0, MouseButton::Left));
        return;
      default:
        break;
    }
    // Without a mouse there is nothing to produce mouse events.
    if (!mouse_) return;
    switch (step.kind) {
      case Kind::Click:
      case Kind::RightClick: {
        const MouseButton button =
            step.kind == Kind::Click ? MouseButton::Left : MouseButton::Right;
        pointerCol_ = step.col;
        pointerRow_ = step.row;
        pending_.push_back(event(InputEvent::Kind::MouseDown, 0, step.col, step.row, button));
        pending_.push_back(event(InputEvent::Kind::MouseUp, 0, step.col, step.row, button));
        // The click's own release also ends an earlier press of the same button. After a press and
        // then a click, a release step adds no second MouseUp for the left button.
        held_[static_cast<size_t>(button)] = false;
        return;
      }
      case Kind::Press:
        pointerCol_ = step.col;
        pointerRow_ = step.row;
        held_[static_cast<size_t>(MouseButton::Left)] = true;
        pending_.push_back(
            event(InputEvent::Kind::MouseDown, 0, step.col, step.row, MouseButton::Left));
        return;
      case Kind::Release:
        for (size_t b = 0; b < held_.size(); ++b) {
          if (!held_[b]) continue;
          held_[b] = false;
          // The release happens where the pointer is now, not where the button went down: press at
          // 10,5, one move right, and the MouseUp comes at 11,5.
          pending_.push_back(event(InputEvent::Kind::MouseUp, 0, pointerCol_, pointerRow_,
                                   static_cast<MouseButton>(b)));
        }
        return;
      case Kind::Move: {
        const int dCol = step.code == keys::kMouseLeft    ? -1
                         : step.code == keys::kMouseRight ? 1
                                                          : 0;
        const int dRow = step.code == keys::kMouseUp ? -1 : step.code == keys::kMouseDown ? 1 : 0;
        // At the screen's edge the pointer stays put, but the movement event is still queued with
        // its direction code.
        pointerCol_ = std::clamp(pointerCol_ + dCol, 1, kScreenCols);
        pointerRow_ = std::clamp(pointerRow_ + dRow, 1, kScreenRows);
        pending_.push_back(event(InputEvent::Kind::MouseMove, step.code, pointerCol_, pointerRow_,
                                 MouseButton::Left));
        return;
      }
      default:
        return;
    }
  }

  void writeSnapshot() {
    if (pngDir_) writePicture();
    if (dump_ == nullptr) return;
    const std::string text = formatSnapshot(screen_, cursor_);
    std::fwrite(text.data(), 1, text.size(), dump_);
    // Flushing after each snapshot hands it to the system, so the ones already taken survive if
    // the program dies later.
    std::fflush(dump_);
  }

  // DIR/0001.png, 0002.png, ...: the snapshot as the screen shows it, blinking
  // text and the cursor in their visible phase.
  void writePicture() {
    char name[16];
    // Counting up first makes the first name 0001.png. Past 9999 the number just grows wider, and
    // 16 characters hold even a ten-digit one.
    std::snprintf(name, sizeof name, "%04d.png", ++pictures_);
    const std::string path = (std::filesystem::path(*pngDir_) / name).string();
    // A picture that cannot be written is reported, but the run goes on and its number stays used.
    if (!writePng(path, {kImageWidth, kImageHeight, renderScreen(screen_, cursor_)}))
      std::fprintf(stderr, "cannot write the picture %s\n", path.c_str());
  }

  [[noreturn]] void endOfInput() {
    // Written before the throw, so the final screen is recorded even when the script has no
    // snapshot step at its end.
    writeSnapshot();
    trace_.line("end-of-input");
    throw Termination{Termination::Kind::EndOfInput, 3};
  }

  std::vector<ScriptStep> steps_;
  // The first step not yet used up; equal to the number of steps once the script is exhausted.
  size_t next_ = 0;
  std::deque<InputEvent> pending_;
  // When the wait step at next_ ends, on the front end's clock; empty until a request first meets
  // that step.
  std::optional<int64_t> waitEndMs_;
  std::FILE* dump_;
  std::optional<std::string> pngDir_;
  int pictures_ = 0;
  bool virtualClock_;
  bool mouse_;
  Trace& trace_;
  std::chrono::steady_clock::time_point start_;
  int64_t virtualNowMs_ = 0;
  TextScreen screen_;
  Cursor cursor_;
  int pointerCol_ = 1;
  int pointerRow_ = 1;
  // Indexed by the value of MouseButton. Only a press step sets an entry.
  std::array<bool, 3> held_{};
};

}  // namespace

// The script is read and parsed before the dump file is opened, because opening it with "wb"
// empties an existing file: a script error leaves an earlier dump as it was.
std::unique_ptr<FrontEnd> makeHeadlessFrontEnd(const PlatformOptions& options, Trace& trace,
                                               std::string& error) {
  std::string script;
  ScriptSource source = ScriptSource::Argument;
  if (options.keysFile) {
    std::optional<std::string> text = readTextFile(*options.keysFile);
    if (!text) {
      error = "cannot read the key file " + *options.keysFile;
      return nullptr;
    }
    script = std::move(*text);
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (script.starts_with("\xEF\xBB\xBF")) script.erase(0, 3);
    source = ScriptSource::File;
  } else if (options.keys) {
    // With neither option the script stays empty. That parses to no steps, so the first waitInput
    // ends the run.
    script = *options.keys;
  }
  std::optional<std::vector<ScriptStep>> steps = parseInputScript(script, source, error);
  if (!steps) {
    if (options.keysFile) error = *options.keysFile + ": " + error;
    return nullptr;
  }
  std::FILE* dump = nullptr;
  if (options.dumpFile) {
    dump = std::fopen(options.dumpFile->c_str(), "wb");
    if (dump == nullptr) {
      error = "cannot create the dump file " + *options.dumpFile;
      return nullptr;
    }
  }
  if (options.pngDir) {
    std::error_code ec;
    std::filesystem::create_directories(*options.pngDir, ec);
    // The folder itself is tested, not the result of creating it, so one that was there before is
    // accepted.
    if (!std::filesystem::is_directory(*options.pngDir, ec)) {
      // No front end owns the stream yet, so it has to be closed by hand on this path.
      if (dump != nullptr) std::fclose(dump);
      error = "cannot make the picture folder " + *options.pngDir;
      return nullptr;
    }
  }
  return std::make_unique<HeadlessFrontEnd>(std::move(*steps), dump, options.pngDir,
                                            options.virtualClock(), !options.noMouse, trace);
}

}  // namespace lp
