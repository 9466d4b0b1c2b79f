// Start-up cost: the time from starting a program in a pseudo-terminal
// (80x25) to its first screen, 20 starts each, for the terminal player on the
// demo with and without --no-sound and for a plain ncurses program (the
// yardstick, built with the benchmarks); then the CPU time of a headless run
// of a one-line chapter from start to exit against the yardstick's start and
// exit in the terminal. Prints median and worst.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/lnkit/lesson_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStarts = 20;
constexpr double kTimeoutSeconds = 5.0;

struct Program {
  std::vector<std::string> argv;
  fs::path dir;       // run in this folder
  std::string ready;  // text in the first screen; empty: run to exit
};

struct Start {
  double readyMs = -1;  // -1: the text never came
  double cpuMs = 0;     // user + system time of the child
};

// One start in a new pseudo-terminal: the time until READY is seen in what
// the program writes (then it is killed), or until it exits.
Start startOnce(const Program& program) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const auto begin = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return {};
  if (pid == 0) {
    if (::chdir(program.dir.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    std::vector<char*> args;
    for (const std::string& a : program.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  Start result;
  std::string seen;
  char buffer[8192];
  bool exited = false;
  for (;;) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    if (elapsed > kTimeoutSeconds) break;
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, 50) <= 0) continue;
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) {
      exited = true;  // the slave side closed: the program ended
      break;
    }
    seen.append(buffer, static_cast<size_t>(n));
    if (!program.ready.empty() && seen.find(program.ready) != std::string::npos) break;
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  if (program.ready.empty() ? exited : seen.find(program.ready) != std::string::npos) {
    result.readyMs = ms;
  }
  if (!program.ready.empty()) ::kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  ::close(master);
  result.cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  return result;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// KSTARTS starts, one warm-up first; false when one did not reach its screen.
bool measure(const char* name, const Program& program, bool cpu, double& medianOut) {
  startOnce(program);
  std::vector<double> figures;
  for (int i = 0; i < kStarts; ++i) {
    const Start s = startOnce(program);
    if (s.readyMs < 0) {
      std::fprintf(stderr, "startup: %s did not %s\n", name,
                   program.ready.empty() ? "end" : "show its first screen");
      return false;
    }
    figures.push_back(cpu ? s.cpuMs : s.readyMs);
  }
  medianOut = median(figures);
  const double worst = *std::max_element(figures.begin(), figures.end());
  std::printf("startup: %-44s median %6.2f ms, worst %6.2f ms (%.1fx the median), %d starts\n",
              name, medianOut, worst, worst / medianOut, kStarts);
  if (std::getenv("LP_BENCH_SHOW") != nullptr) {
    std::printf("startup:   each start in turn:");
    for (const double f : figures) std::printf(" %.2f", f);
    std::printf("\n");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: startup LESSONPLAY DEMO_DIR YARDSTICK\n");
    return 2;
  }
  const fs::path player = fs::absolute(argv[1]);
  const fs::path demo = fs::absolute(argv[2]);
  const fs::path yardstick = fs::absolute(argv[3]);
  const fs::path one =
      fs::temp_directory_path() / ("lp_bench_startup_" + std::to_string(::getpid()));
  if (!lp::writeOneChapterLesson(one, "ONE", "A one-line chapter\r\n")) {
    std::fprintf(stderr, "startup: cannot write the lesson into %s\n", one.c_str());
    return 1;
  }
  const std::string firstPage = "next page, Q to leave";
  double sound = 0, noSound = 0, plain = 0, headless = 0, plainExit = 0;
  const bool ok =
      measure("first screen, demo", {{player, "DEMO.CNF"}, demo, firstPage}, false, sound) &&
      measure("first screen, demo, --no-sound",
              {{player, "--no-sound", "DEMO.CNF"}, demo, firstPage}, false, noSound) &&
      measure("first screen, plain ncurses program", {{yardstick}, one, "yardstick ready"}, false,
              plain) &&
      measure("CPU, headless one-line chapter, start to exit",
              {{player, "--headless", "--keys", "", "ONE.CNF"}, one, ""}, true, headless) &&
      measure("CPU, plain ncurses program, start to exit", {{yardstick, "--exit"}, one, ""}, true,
              plainExit);
  fs::remove_all(one);
  if (!ok) return 1;
  std::printf("startup: first screen %.2f ms (goal at most 10), %.1fx the plain program's\n", sound,
              sound / plain);
  std::printf("startup: headless start to exit %.2fx the plain program's CPU (goal at most 2)\n",
              headless / plainExit);
  return 0;
}
