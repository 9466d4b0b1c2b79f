// Idle cost of the terminal player: lessonplay runs in a pseudo-terminal on a
// chapter that waits for a key; after 5 s its CPU use while waiting and its
// peak resident memory are printed.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/lnkit/lesson_folder.h"

namespace {

// Measures what a player process costs while it waits for a key. A one-chapter lesson is written
// to a temporary folder, the player is forked onto an 80 by 25 pseudo-terminal, and CPU ticks are
// read before and after a waiting period in which its output is drained. The /proc figures need a
// living child, so killing and reaping it come afterwards. Results are printed only if the player
// was still running and its page text was seen.
constexpr double kSettleSeconds = 1.0;  // start-up is not counted as waiting
constexpr double kWaitSeconds = 5.0;

// utime + stime of PID in clock ticks, from /proc/PID/stat.
long cpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The process name stands in parentheses and may itself hold spaces or parentheses, so the
  // fields are counted from the last one. Skipping two characters makes the state, field 3, the
  // first field read.
  const size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(all.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

// VmHWM of PID in kB, from /proc/PID/status.
long peakResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// Reads what the player writes to the terminal for SECONDS, keeping it in SEEN.
void drain(int master, double seconds, std::string& seen) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    // The time left is cut to whole milliseconds, so the wait ends once less than 1 ms remains.
    if (left <= 0) return;
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) > 0) {
      const ssize_t got = read(master, buffer, sizeof buffer);
      // A closed terminal ends the wait early, which is why main measures the elapsed time itself.
      if (got <= 0) return;
      seen.append(buffer, static_cast<size_t>(got));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: idle PATH-TO-LESSONPLAY\n");
    return 2;
  }
  namespace fs = std::filesystem;
  // The child changes into the lesson folder before execl, where a relative path would no longer
  // lead to the player.
  const std::string player = fs::absolute(argv[1]).string();
  const fs::path dir = fs::temp_directory_path() / ("lp_bench_idle_" + std::to_string(::getpid()));
  if (!lp::writeOneChapterLesson(dir, "WAIT",
                                 "#EF\r\n#TWaiting for a key\r\nNothing happens until a key is "
                                 "pressed.\r\n#D0\r\n#X\r\n")) {
    std::fprintf(stderr, "idle: cannot write the lesson into %s\n", dir.c_str());
    return 1;
  }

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
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    execl(player.c_str(), player.c_str(), "WAIT.CNF", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  drain(master, kSettleSeconds, seen);
  const long ticksBefore = cpuTicks(pid);
  const auto start = std::chrono::steady_clock::now();
  // Reading on matters even while idle: a full terminal buffer would block the player in its
  // writes.
  drain(master, kWaitSeconds, seen);
  const long ticksAfter = cpuTicks(pid);
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long peakKb = peakResidentKb(pid);
  int status = 0;
  // With WNOHANG, 0 means the child has not ended yet.
  const bool alive = waitpid(pid, &status, WNOHANG) == 0;
  kill(pid, SIGKILL);
  rusage usage{};
  // Reaps the killed child and collects its resource usage in one call.
  if (alive) wait4(pid, &status, 0, &usage);
  close(master);
  fs::remove_all(dir);
  if (!alive || ticksBefore < 0 || ticksAfter < 0) {
    std::fprintf(stderr, "idle: the player was not waiting (it ended early)\n");
    return 1;
  }
  if (seen.find("Nothing happens until a key is pressed.") == std::string::npos) {
    std::fprintf(stderr, "idle: the player did not show the chapter's page\n");
    return 1;
  }
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  // Ticks become seconds, then a share of the elapsed time: 5 ticks at 100 per second over 5 s are
  // 0.05 s, or 1 %.
  const double waitingPercent =
      100.0 * static_cast<double>(ticksAfter - ticksBefore) / tick / elapsed;
  // User and system time over the child's whole life, start-up included.
  const double totalCpu =
      static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("idle: %.2f %% of one core while waiting (%.1f s), %.3f s CPU in all\n",
              waitingPercent, elapsed, totalCpu);
  std::printf(
      "idle: peak resident memory %.1f MB (VmHWM %ld kB, ru_maxrss %ld kB; goal at most 8 MB)\n",
      static_cast<double>(peakKb) / 1024.0, peakKb, usage.ru_maxrss);
  return 0;
}
