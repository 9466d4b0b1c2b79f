// Time from the front end's clock: milliseconds, BIOS ticks and plain delays.
#include "platform/clock.h"

#include <string>

#include "platform/platform.h"

namespace lp {

namespace {

// The BIOS timer ticks 18.2 times a second.
constexpr int64_t kTicksPer10000Ms = 182;

}  // namespace

int64_t nowMs(Platform& p) {
  return p.frontEnd.nowMs();
}

uint32_t tickCount(Platform& p) {
  const int64_t now = nowMs(p);
  if (now <= 0) return 0;
  return static_cast<uint32_t>(now * kTicksPer10000Ms / 10000);
}

int64_t tickStartMs(uint32_t tick) {
  const int64_t scaled = static_cast<int64_t>(tick) * 10000;
  return (scaled + kTicksPer10000Ms - 1) / kTicksPer10000Ms;
}

void delayMs(Platform& p, int ms) {
  if (ms <= 0) return;
  presentScreen(p);
  // A delay while a tone sounds is part of that tone's length.
  if (!p.speaker.on) p.trace.line("pause " + std::to_string(ms));
  p.frontEnd.sleepUntil(nowMs(p) + ms);
}

PacedPauses::PacedPauses(Platform& p) : p_(p), startMs_(nowMs(p)), dueMs_(startMs_) {}

void PacedPauses::pause(int ms) {
  if (ms <= 0) return;
  dueMs_ += ms;
  presentScreen(p_);
  if (!p_.speaker.on) p_.trace.line("pause " + std::to_string(ms));
  p_.frontEnd.sleepUntil(dueMs_);
}

}  // namespace lp
