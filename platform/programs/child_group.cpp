// Starting, waiting for and ending a child's process group.
#include "platform/programs/child_group.h"

#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>

namespace lp {

namespace {

// The signals a child gets back in their default state, whatever this
// program did with them: it starts as it would from the shell.
constexpr std::array<int, 10> kChildDefaultSignals = {SIGINT,  SIGQUIT, SIGPIPE, SIGTERM, SIGHUP,
                                                      SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGWINCH};

// How long a child group passed a signal that ends it has before it is killed.
constexpr int kChildGraceMs = 1000;
constexpr int kGraceStepMs = 50;

timespec span(int ms) {
  return {ms / 1000, static_cast<long>(ms % 1000) * 1000 * 1000};
}

// True once PID has ended (or cannot be waited for at all), with its status.
bool reaped(pid_t pid, int& status) {
  const pid_t r = waitpid(pid, &status, WNOHANG);
  return r == pid || (r < 0 && errno != EINTR);
}

// No process is left in the group GROUP.
bool groupGone(pid_t group) {
  return kill(-group, 0) != 0 && errno == ESRCH;
}

}  // namespace

bool childGroupAttributes(posix_spawnattr_t& attr) {
  if (posix_spawnattr_init(&attr) != 0) return false;
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : kChildDefaultSignals) sigaddset(&defaults, sig);
  sigset_t noMask;
  sigemptyset(&noMask);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &noMask);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  return true;
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigemptyset(&held_);
  for (int sig : {SIGCHLD, SIGTERM, SIGHUP}) sigaddset(&held_, sig);
  sigprocmask(SIG_BLOCK, &held_, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  release();
}

int EndingSignalsHeld::take(int waitMs) const {
  const timespec limit = span(waitMs);
  const int sig = sigtimedwait(&held_, nullptr, &limit);
  return sig == SIGTERM || sig == SIGHUP ? sig : 0;
}

void EndingSignalsHeld::release() {
  if (!holding_) return;
  holding_ = false;
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

ChildWait waitForChild(pid_t pid, const EndingSignalsHeld& held, std::optional<int> limitMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  ChildWait wait;
  for (;;) {
    if (reaped(pid, wait.status)) return wait;
    // A step of at most a second as a safety net only: the child's end is a signal too.
    int stepMs = 1000;
    if (limitMs) {
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
      if (waited >= *limitMs) {
        wait.timedOut = true;
        return wait;
      }
      stepMs = static_cast<int>(std::min<int64_t>(stepMs, *limitMs - waited));
    }
    wait.endingSignal = held.take(stepMs);
    if (wait.endingSignal != 0) return wait;
  }
}

void endChildGroup(pid_t pid, int sig, const EndingSignalsHeld& held) {
  kill(-pid, sig);
  // The child's own end is not enough: what it started may ignore the signal
  // and would live on, re-parented, after this program.
  int status = 0;
  bool childEnded = false;
  for (int waitedMs = 0; waitedMs < kChildGraceMs; waitedMs += kGraceStepMs) {
    if (!childEnded) childEnded = reaped(pid, status);
    if (childEnded && groupGone(pid)) return;
    held.take(kGraceStepMs);
  }
  kill(-pid, SIGKILL);
  while (!childEnded && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace lp
