// Terminal restore on signals and exit(): async-signal-safe writes of the
// reset sequence and tcsetattr to the saved modes, then the signal's own end.
#include "platform/terminal/terminal_restore.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace lp {

namespace {

constexpr std::array<int, 11> kSignals = {SIGTERM, SIGHUP, SIGINT,  SIGQUIT, SIGSEGV, SIGBUS,
                                          SIGFPE,  SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// A signal handler can reach nothing but static storage, so this one record is
// the front end's only state outside its object. Written before the handlers
// are installed (and the length last), read only by them.
struct RestoreState {
  struct termios savedModes {};
  std::array<char, 512> reset{};
  volatile sig_atomic_t resetLength = 0;
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t childHasTerminal = 0;
  volatile sig_atomic_t breakRequested = 0;
  bool atExitRegistered = false;
  std::array<struct sigaction, kSignals.size()> previous{};
};

RestoreState restoreState;

constexpr std::string_view kDefaultReset =
    "\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[?1006l\x1b[0m\x1b[?25h\x1b[?1049l";

void restoreTerminal() {
  if (!restoreState.active) return;
  restoreState.active = 0;
  const sig_atomic_t length = restoreState.resetLength;
  size_t done = 0;
  while (done < static_cast<size_t>(length)) {
    const ssize_t n =
        write(STDOUT_FILENO, restoreState.reset.data() + done, static_cast<size_t>(length) - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &restoreState.savedModes);
}

void onSignal(int sig, siginfo_t* info, void*) {
  if (restoreState.childHasTerminal && (sig == SIGINT || sig == SIGQUIT)) return;
  // Ctrl-C is the user's break: noted here, acted on between two chapter
  // lines or in the wait it cuts short.
  if (sig == SIGINT && restoreState.active) {
    restoreState.breakRequested = 1;
    return;
  }
  restoreTerminal();
  for (size_t i = 0; i < kSignals.size(); ++i) {
    if (kSignals[i] == sig) sigaction(sig, &restoreState.previous[i], nullptr);
  }
  // A fault raised by the processor happens again when the handler returns,
  // now reaching the previous handler with its real details; a signal sent by
  // someone is sent again.
  const bool fault = info != nullptr && info->si_code > 0 &&
                     (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL);
  if (!fault) raise(sig);
}

void restoreAtExit() {
  restoreTerminal();
}

}  // namespace

bool installTerminalRestore() {
  if (tcgetattr(STDIN_FILENO, &restoreState.savedModes) != 0) return false;
  setTerminalResetSequence(kDefaultReset);
  struct sigaction action {};
  action.sa_sigaction = onSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], &action, &restoreState.previous[i]);
    // A signal the program was started to ignore (nohup) stays ignored.
    if (!(restoreState.previous[i].sa_flags & SA_SIGINFO) &&
        restoreState.previous[i].sa_handler == SIG_IGN) {
      sigaction(kSignals[i], &restoreState.previous[i], nullptr);
    }
  }
  if (!restoreState.atExitRegistered) {
    restoreState.atExitRegistered = true;
    std::atexit(restoreAtExit);
  }
  restoreState.active = 1;
  return true;
}

void setTerminalResetSequence(std::string_view bytes) {
  restoreState.resetLength = 0;
  const size_t n = std::min(bytes.size(), restoreState.reset.size());
  std::memcpy(restoreState.reset.data(), bytes.data(), n);
  restoreState.resetLength = static_cast<sig_atomic_t>(n);
}

void setChildHasTerminal(bool childHasTerminal) {
  restoreState.childHasTerminal = childHasTerminal ? 1 : 0;
}

bool takeBreakRequest() {
  if (!restoreState.breakRequested) return false;
  restoreState.breakRequested = 0;
  return true;
}

void removeTerminalRestore() {
  restoreState.active = 0;
  for (size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], &restoreState.previous[i], nullptr);
  }
}

}  // namespace lp
