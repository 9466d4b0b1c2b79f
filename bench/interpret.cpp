// Interpreter speed: a generated chapter of 200 000 lines played headless on
// the virtual clock, in-process; prints script lines per second (best run).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/lessonplay/lessonplay_main.h"
#include "tools/lnkit/lesson_folder.h"

namespace {

constexpr size_t kLines = 200000;
constexpr int kRuns = 5;

// Ten lines a round: cursor commands, coloured text, a centred line, erased
// rows and a comment; no waits. The chapter ends on a wait for a key, which
// the empty input script answers by ending the run (exit code 3): proof that
// every line was read.
std::string makeChapter() {
  const std::vector<std::string> round = {
      "#C1,R4",
      "Plain text with ~Y~Iyellow~E, ~Ggreen~E and ~r~W~Iwhite on red~E words in it.",
      "A second line ~C~Icyan~E that keeps the left margin of the first one.",
      "#R10",
      "#C20",
      "; a comment line the dispatcher skips",
      "~H Highlighted ~N and normal text, then ~~ a tilde and ~F~Iblinking~F words.",
      "#EL,12",
      "#LC,1,80,20,~Y~ICentred between columns 1 and 80~E",
      "#EL,20,14,1",
  };
  std::string text = "#EF,15,1\r\n";
  for (size_t i = 1; i + 1 < kLines; ++i) text += round[i % round.size()] + "\r\n";
  text += "#D0\r\n";
  return text;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("lp_bench_interpret_" + std::to_string(::getpid()));
  if (!lp::writeOneChapterLesson(dir, "BENCH", makeChapter())) {
    std::fprintf(stderr, "interpret: cannot write the lesson into %s\n", dir.c_str());
    return 1;
  }

  const fs::path before = fs::current_path();
  fs::current_path(dir);
  double bestSeconds = 0;
  int status = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const int code =
        lp::lessonplayMain({"--headless", "--clock", "virtual", "--keys", "", "BENCH.CNF"}, "");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (code != 3) {
      std::fprintf(
          stderr,
          "interpret: the run ended with exit code %d, not 3 (end of input at the last line)\n",
          code);
      status = 1;
      break;
    }
    if (run == 0 || seconds < bestSeconds) bestSeconds = seconds;
  }
  fs::current_path(before);
  fs::remove_all(dir);
  if (status != 0) return status;
  std::printf("interpret: %zu lines, best of %d runs %.3f s: %.0f lines per second\n", kLines,
              kRuns, bestSeconds, static_cast<double>(kLines) / bestSeconds);
  return 0;
}
