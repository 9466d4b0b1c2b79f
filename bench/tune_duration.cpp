// Tune timing on the real clock: a 40-step buzz and a ten-note tune, played
// headless against the wall clock, must keep their written total length
// within 2 %. Prints the worst deviation of five runs of each.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/timed_wait.h"
#include "media/music.h"
#include "platform/headless/headless_front_end.h"
#include "platform/platform.h"

namespace {

constexpr int kRuns = 5;
constexpr double kLimitPercent = 2.0;

// The buzz of a wrong answer: 40 times 200 Hz for 2 ms, then 20 ms of silence.
std::vector<lp::ToneStep> buzzSteps() {
  std::vector<lp::ToneStep> steps;
  for (int i = 0; i < 40; ++i) {
    steps.push_back({200, 2});
    steps.push_back({0, 20});
  }
  return steps;
}

int totalMs(const std::vector<lp::ToneStep>& steps) {
  int ms = 0;
  for (const lp::ToneStep& s : steps) ms += s.lengthMs;
  return ms;
}

// The worst deviation from EXPECTEDMS over the runs, in per cent.
double worstPercent(lp::Platform& p, int expectedMs, const std::function<void(lp::Platform&)>& play,
                    double& worstMs) {
  double worst = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    play(p);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (std::fabs(ms - expectedMs) > std::fabs(worstMs - expectedMs) || run == 0) worstMs = ms;
    worst = std::max(worst, std::fabs(ms - expectedMs) * 100.0 / expectedMs);
  }
  return worst;
}

}  // namespace

int main() {
  lp::PlatformOptions options;
  options.headless = true;
  options.clock = lp::ClockKind::Real;
  options.keys = "";
  lp::Trace trace;
  std::string error;
  const std::unique_ptr<lp::FrontEnd> fe = lp::makeHeadlessFrontEnd(options, trace, error);
  if (!fe) {
    std::fprintf(stderr, "tune_duration: %s\n", error.c_str());
    return 1;
  }
  lp::Platform p(*fe, trace);

  const std::string tune = "T120CDEFGABO+CDE";
  const std::vector<lp::ToneStep> buzz = buzzSteps();
  struct Case {
    const char* name;
    int expectedMs;
    std::function<void(lp::Platform&)> play;
    bool judged;  // counts for the goal
  };
  const Case cases[] = {
      {"ten-note tune (playMusic)", totalMs(lp::tuneSteps(tune)),
       [&](lp::Platform& q) { lp::playMusic(q, tune); }, true},
      {"40-step buzz (playToneSteps)", totalMs(buzz),
       [&](lp::Platform& q) { lp::playToneSteps(q, buzz); }, true},
      {"40-step buzz (buzzTone, plain delays)", 880, [](lp::Platform& q) { lp::buzzTone(q); },
       true},
  };
  bool met = true;
  for (const Case& c : cases) {
    double worstMs = 0;
    const double percent = worstPercent(p, c.expectedMs, c.play, worstMs);
    std::printf("tune_duration: %-40s written %5d ms, worst of %d runs %8.1f ms (%.2f %%)%s\n",
                c.name, c.expectedMs, kRuns, worstMs, percent,
                c.judged ? (percent <= kLimitPercent ? "" : "  OVER 2 %") : "  (not judged)");
    if (c.judged && percent > kLimitPercent) met = false;
  }
  return met ? 0 : 1;
}
