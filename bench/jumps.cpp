// Cost of jumps to labels: a chapter of N blocks, each a label, a line of
// text and a "#JJ" to the label that a fixed shuffle visits next, played
// headless on the virtual clock in-process; against the same chapter with
// every "#JJ" turned into a comment, read straight through. Prints the CPU
// time of each (best of three runs) and their ratio.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "apps/lessonplay/lessonplay_main.h"
#include "tools/lnkit/lesson_folder.h"

namespace {

constexpr int kRuns = 3;
constexpr double kGoalRatio = 4.0;

// The order the jumps visit the blocks in: block 0 first, the rest shuffled
// by a fixed linear congruential sequence (the same on every machine).
std::vector<size_t> visitingOrder(size_t n) {
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  uint64_t x = 12345;
  for (size_t i = n - 1; i > 1; --i) {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    std::swap(order[i], order[1 + (x >> 33) % i]);
  }
  return order;
}

// Both chapters end at "#D0" after the label END, which the empty input
// script answers by ending the run (exit code 3): proof every block was run.
std::string makeChapter(size_t n, bool jumps) {
  const std::vector<size_t> order = visitingOrder(n);
  std::vector<std::string> next(n);
  for (size_t i = 0; i < n; ++i) {
    next[order[i]] = i + 1 < n ? "L" + std::to_string(order[i + 1]) : "END";
  }
  std::string text;
  for (size_t k = 0; k < n; ++k) {
    text += "@JL" + std::to_string(k) + "\r\nBlock " + std::to_string(k) + " of the chapter\r\n";
    text += (jumps ? "#JJ," : "; JJ,") + next[k] + "\r\n";
  }
  text += "@JEND\r\n#D0\r\n";
  return text;
}

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The best CPU time of kRuns plays of the lesson in DIR; negative when a run
// did not end at the last line.
double playSeconds(const std::filesystem::path& dir) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  double best = -1;
  for (int run = 0; run < kRuns; ++run) {
    const double start = cpuSeconds();
    const int code =
        lp::lessonplayMain({"--headless", "--clock", "virtual", "--keys", "", "BENCH.CNF"}, "");
    const double seconds = cpuSeconds() - start;
    if (code != 3) {
      std::fprintf(stderr, "jumps: a run ended with exit code %d, not 3\n", code);
      best = -1;
      break;
    }
    if (best < 0 || seconds < best) best = seconds;
  }
  std::filesystem::current_path(before);
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<size_t> sizes = {1000, 4000, 16000};
  if (argc > 1) sizes = {static_cast<size_t>(std::stoul(argv[1]))};
  const fs::path root =
      fs::temp_directory_path() / ("lp_bench_jumps_" + std::to_string(::getpid()));
  int status = 0;
  for (const size_t n : sizes) {
    double seconds[2] = {0, 0};
    for (const bool jumps : {false, true}) {
      const fs::path dir = root / (jumps ? "jumps" : "straight");
      if (!lp::writeOneChapterLesson(dir, "BENCH", makeChapter(n, jumps))) {
        std::fprintf(stderr, "jumps: cannot write the lesson into %s\n", dir.c_str());
        return 1;
      }
      seconds[jumps ? 1 : 0] = playSeconds(dir);
      if (seconds[jumps ? 1 : 0] < 0) status = 1;
    }
    if (status != 0) break;
    const double ratio = seconds[1] / seconds[0];
    std::printf(
        "jumps: N = %zu: %.4f s CPU with %zu jumps, %.4f s read straight through; ratio %.2f "
        "(goal at most %.0f)%s\n",
        n, seconds[1], n, seconds[0], ratio, kGoalRatio, ratio <= kGoalRatio ? "" : "  MISSED");
  }
  fs::remove_all(root);
  return status;
}
