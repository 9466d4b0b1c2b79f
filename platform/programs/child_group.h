// Child processes in a process group of their own: started with the signals
// in their default state, waited for (with or without a time limit) while the
// signals that end this program are held, and ended as a whole group.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <csignal>
#include <optional>

namespace lp {

// The attributes of a child started as it would be from the shell, in a
// process group of its own (whose id is the child's pid), so that the child
// and whatever it starts can be ended together. False when they cannot be made.
bool childGroupAttributes(posix_spawnattr_t& attr);

// SIGCHLD, SIGTERM and SIGHUP held for the object's life: the child's end and
// the signals that end this program are waited for, not handled, meanwhile.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  // SIGTERM or SIGHUP when one came within WAITMS (0: only a look), else 0.
  int take(int waitMs) const;
  // Ends the hold early, so that a signal raised next is handled at once.
  void release();

 private:
  sigset_t held_{};
  sigset_t previous_{};
  bool holding_ = true;
};

struct ChildWait {
  int status = 0;         // as waitpid reports it, once the child has ended
  int endingSignal = 0;   // SIGTERM or SIGHUP came first: this program is to end
  bool timedOut = false;  // the time limit passed first
};

// Waits for the child PID to end, for at most LIMITMS of real time (nothing:
// without limit) or until a signal that ends this program comes.
ChildWait waitForChild(pid_t pid, const EndingSignalsHeld& held, std::optional<int> limitMs);

// Passes SIG to the process group of the child PID, gives the group a short
// grace period to end, and then kills whatever is left of it, whether or not
// the child itself has ended by then: nothing it started outlives it. PID is
// reaped.
void endChildGroup(pid_t pid, int sig, const EndingSignalsHeld& held);

}  // namespace lp
