// The three signal tones on the PC speaker, for right and wrong answers. Each
// is played as one sequence against its start time, so it keeps its length.
#include <vector>

#include "common/timed_wait.h"
#include "platform/platform.h"
#include "platform/sound/speaker.h"

namespace lp {

void warbleTone(Platform& p) {
  std::vector<ToneStep> steps;
  for (int i = 0; i < 10; ++i) {
    steps.push_back({300 + p.random.below(200), 80});
    steps.push_back({0, 50});
  }
  playToneSteps(p, steps);
}

void buzzTone(Platform& p) {
  std::vector<ToneStep> steps;
  for (int i = 0; i < 40; ++i) {
    steps.push_back({200, 2});
    steps.push_back({0, 20});
  }
  playToneSteps(p, steps);
}

void chimeTone(Platform& p) {
  const ToneStep steps[] = {{0, 50}, {800, 150}, {600, 100}};
  playToneSteps(p, steps);
}

}  // namespace lp
