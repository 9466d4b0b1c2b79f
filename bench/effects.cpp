// Effects in a real terminal: each of the fourteen whole-screen effects, the
// dissolve, a slide and a scroll are played by the lesson's own commands
// through the terminal front end in a pseudo-terminal, on the real clock.
// For each: the measured duration against the sum of its written pauses,
// and the bytes written to the terminal per frame; last, the bytes of a
// frame that changes one cell.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apps/lessonplay/lesson_commands.h"
#include "engine/engine_context.h"
#include "engine/interpreter/interpreter.h"
#include "engine/lesson_settings.h"
#include "engine/state/engine_state.h"
#include "features/chapter_menu/chapter_menu.h"
#include "features/screen_shows/effect_pieces.h"
#include "media/voice_state.h"
#include "platform/platform.h"
#include "platform/screen/screen_slots.h"
#include "platform/terminal/terminal_front_end.h"

namespace {

constexpr const char* kMark = "\x1b]LPMARK\x07";

struct Run {
  std::string name;
  std::string command;  // a chapter line
  int writtenMs = 0;
  int frames = 0;  // pauses, and the last picture
  double measuredMs = 0;
  size_t bytes = 0;
};

std::vector<Run> runs() {
  std::vector<Run> list;
  for (int e = 1; e <= lp::kScreenEffects; ++e) {
    const auto pieces = lp::screenEffectPieces(e);
    int total = 0;
    for (const auto& p : pieces) total += p.pauseMs;
    list.push_back({std::string("effect ") + std::to_string(e) + " " + lp::screenEffectName(e),
                    "#SK,M,1," + std::to_string(e), total, static_cast<int>(pieces.size()) + 1});
  }
  list.push_back({"dissolve", "#SK,M,1", 2000, 2001});
  list.push_back({"slide from the right", "#SK,R,L,1", 400, 81});
  list.push_back({"scroll up, 20 steps of 50 ms", "#SS,U,1,1,80,25,20,5", 1000, 21});
  return list;
}

// Alternating pictures, so that every cell changes with each effect.
void paint(lp::TextScreen& s, int phase) {
  for (int row = 1; row <= lp::kScreenRows; ++row) {
    for (int col = 1; col <= lp::kScreenCols; ++col) {
      const auto ch = static_cast<uint8_t>('A' + (col + row + phase) % 26);
      s.put(col, row, ch, static_cast<uint8_t>(phase % 2 == 0 ? 0x1E : 0x4F));
    }
  }
}

void mark() {
  if (write(STDOUT_FILENO, kMark, std::strlen(kMark)) < 0) _exit(3);
}

// The child: the player's records on the terminal front end of the pty.
int playInTerminal(int resultFd) {
  lp::PlatformOptions options;
  options.noMouse = true;
  lp::Trace trace;
  std::string error;
  auto fe = lp::makeTerminalFrontEnd(options, trace, error);
  if (!fe) {
    std::fprintf(stderr, "effects: %s\n", error.c_str());
    return 1;
  }
  lp::Platform p(*fe, trace);
  lp::EngineState state;
  state.extendedCommands = true;
  state.advancedCommands = true;
  lp::LessonSettings settings;
  lp::VoiceState voice;
  lp::ChapterMenu menu;
  std::vector<std::string> args;
  lp::CommandTable commands = lp::lessonCommandTable();
  lp::EngineContext ctx{p, state, settings, voice, menu, commands, args};
  lp::setDefaultSettings(settings);
  p.display.cursor.visible = false;

  std::vector<Run> list = runs();
  int phase = 0;
  for (Run& run : list) {
    paint(p.display.physical, phase);
    lp::createSlot(p.display, 1);
    paint(*lp::slotScreen(p.display, 1), phase + 1);
    ++phase;
    lp::presentScreen(p);
    mark();
    const auto start = std::chrono::steady_clock::now();
    state.currentLine = run.command;
    lp::dispatchLine(ctx);
    run.measuredMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    mark();
    dprintf(resultFd, "%.3f\n", run.measuredMs);
  }
  // One cell, in colours of its own, with the cursor hidden and then shown elsewhere.
  for (const bool cursorShown : {false, true}) {
    paint(p.display.physical, 0);
    p.display.cursor = {10, 20, cursorShown, lp::CursorShape::Underline};
    lp::presentScreen(p);
    mark();
    p.display.physical.put(40, 12, '*', 0x2F);
    lp::presentScreen(p);
    mark();
  }
  return 0;
}

}  // namespace

int main() {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return 1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    std::perror("forkpty");
    return 1;
  }
  if (pid == 0) {
    close(pipeFds[0]);
    setenv("TERM", "xterm-256color", 1);
    _exit(playInTerminal(pipeFds[1]));
  }
  close(pipeFds[1]);
  std::string seen;
  char buffer[65536];
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 20000) <= 0) break;
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    seen.append(buffer, static_cast<size_t>(got));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::string results;
  while (true) {
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    results.append(buffer, static_cast<size_t>(got));
  }
  // The stream between marks: start-up, then a begin and an end mark for each run.
  std::vector<size_t> sections;
  for (size_t at = seen.find(kMark); at != std::string::npos; at = seen.find(kMark, at + 1)) {
    sections.push_back(at);
  }
  std::vector<Run> list = runs();
  const size_t markLength = std::strlen(kMark);
  if (sections.size() != 2 * (list.size() + 2)) {
    std::fprintf(stderr, "effects: the player did not finish (%zu marks)\n", sections.size());
    return 1;
  }
  const auto bytesOf = [&](size_t k) { return sections[2 * k + 1] - sections[2 * k] - markLength; };
  std::printf("%-36s %10s %10s %8s %8s %10s\n", "effect", "written", "measured", "off", "frames",
              "bytes/frame");
  bool met = true;
  size_t pos = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    Run& run = list[k];
    const size_t eol = results.find('\n', pos);
    run.measuredMs = std::atof(results.substr(pos, eol - pos).c_str());
    pos = eol + 1;
    run.bytes = bytesOf(k);
    const double offPercent = 100.0 * (run.measuredMs - run.writtenMs) / run.writtenMs;
    if (std::fabs(offPercent) > 1.0) met = false;
    std::printf("%-36s %8d ms %7.1f ms %+7.2f%% %8d %10.1f\n", run.name.c_str(), run.writtenMs,
                run.measuredMs, offPercent, run.frames,
                static_cast<double>(run.bytes) / run.frames);
  }
  if (std::getenv("LP_BENCH_SHOW") != nullptr) {
    for (size_t k = list.size(); k < list.size() + 2; ++k) {
      const std::string frame = seen.substr(sections[2 * k] + markLength, bytesOf(k));
      for (const char c : frame) {
        if (c == 27)
          std::printf("\\e");
        else
          std::printf("%c", c);
      }
      std::printf("\n");
    }
  }
  const size_t hidden = bytesOf(list.size());
  const size_t shown = bytesOf(list.size() + 1);
  std::printf("one-cell frame: %zu bytes with the cursor hidden, %zu with it shown elsewhere\n",
              hidden, shown);
  if (std::max(hidden, shown) > 32) met = false;
  std::printf("goals (every duration within 1 %%, a one-cell frame at most 32 bytes): %s\n",
              met ? "met" : "missed");
  return 0;
}
