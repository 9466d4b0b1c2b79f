// Child programs on the host: spawned directly or through /bin/sh, waited
// for with the terminal handed over, and the directories they depend on.
#include "platform/programs/run_program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <system_error>

#include "platform/platform.h"
#include "platform/text/cp437.h"

extern char** environ;

namespace lp {

namespace {

namespace fs = std::filesystem;

// The signals a child gets back in their default state, whatever this
// program did with them: it starts as it would from the shell.
constexpr std::array<int, 10> kChildDefaultSignals = {SIGINT,  SIGQUIT, SIGPIPE, SIGTERM, SIGHUP,
                                                      SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGWINCH};

// While the child runs, Ctrl-C and Ctrl-\ at the terminal are the child's;
// this program only waits, as the DOS original did.
class ParentIgnoresInterrupts {
 public:
  ParentIgnoresInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &previousInt_);
    sigaction(SIGQUIT, &ignore, &previousQuit_);
  }
  ~ParentIgnoresInterrupts() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGQUIT, &previousQuit_, nullptr);
  }
  ParentIgnoresInterrupts(const ParentIgnoresInterrupts&) = delete;
  ParentIgnoresInterrupts& operator=(const ParentIgnoresInterrupts&) = delete;

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousQuit_ {};
};

// How long a child passed the signal that ends this program has to end
// before it is killed.
constexpr int kChildGraceMs = 1000;

// The terminal's foreground, and with it the keyboard and Ctrl-C, goes to the
// child's process group while it runs and comes back afterwards. Only a
// program in the foreground has anything to hand over.
class ForegroundHandOver {
 public:
  ForegroundHandOver() : ours_(isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp()) {}
  void giveTo(pid_t group) const {
    if (!ours_) return;
    setForeground(group);
    // A child that touched the terminal before it was its own was stopped for it.
    kill(-group, SIGCONT);
  }
  void takeBack() const {
    if (ours_) setForeground(getpgrp());
  }

 private:
  // From the background the change would stop this program (SIGTTOU) unless blocked.
  static void setForeground(pid_t group) {
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigset_t old;
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetpgrp(STDIN_FILENO, group);
    sigprocmask(SIG_SETMASK, &old, nullptr);
  }
  bool ours_;
};

// The child's end, or the signal that ends this program while it waits (0 for none).
int waitForChildOrEndingSignal(pid_t pid, const sigset_t& waitSet, int& status) {
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return 0;
    // A time limit as a safety net only: the child's end is a signal too.
    const struct timespec limit = {1, 0};
    const int sig = sigtimedwait(&waitSet, nullptr, &limit);
    if (sig == SIGTERM || sig == SIGHUP) return sig;
  }
}

// The child's process group is passed the signal, given a short time to end,
// and then killed; it never outlives this program.
void endChildGroup(pid_t pid, int sig, const sigset_t& waitSet) {
  kill(-pid, sig);
  int status = 0;
  for (int waitedMs = 0; waitedMs < kChildGraceMs; waitedMs += 50) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return;
    const struct timespec step = {0, 50 * 1000 * 1000};
    sigtimedwait(&waitSet, nullptr, &step);
  }
  kill(-pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

ChildResult spawnAndWait(const std::vector<std::string>& argv) {
  ChildResult result;
  if (argv.empty()) return result;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return result;
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : kChildDefaultSignals) sigaddset(&defaults, sig);
  sigset_t noMask;
  sigemptyset(&noMask);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &noMask);
  // A process group of its own, so that the signal that ends this program can
  // be passed to the child and whatever it started.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  // The child's end and the ending signals are waited for, not handled,
  // until the child is gone.
  sigset_t waitSet;
  sigemptyset(&waitSet);
  for (int sig : {SIGCHLD, SIGTERM, SIGHUP}) sigaddset(&waitSet, sig);
  sigset_t oldMask;
  sigprocmask(SIG_BLOCK, &waitSet, &oldMask);

  ParentIgnoresInterrupts ignoring;
  const ForegroundHandOver foreground;
  pid_t pid = 0;
  const int spawnError = posix_spawn(&pid, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (spawnError != 0) {
    sigprocmask(SIG_SETMASK, &oldMask, nullptr);
    return result;
  }
  result.started = true;
  foreground.giveTo(pid);
  int status = 0;
  const int endingSignal = waitForChildOrEndingSignal(pid, waitSet, status);
  if (endingSignal != 0) endChildGroup(pid, endingSignal, waitSet);
  foreground.takeBack();
  sigprocmask(SIG_SETMASK, &oldMask, nullptr);
  // This program ends as the signal says, through its own handler (which
  // restores the terminal) or the default action.
  if (endingSignal != 0) raise(endingSignal);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

ChildResult runHandedOver(Platform& p, const std::vector<std::string>& argv,
                          std::string_view traceText) {
  p.trace.line("run " + std::string(traceText));
  p.frontEnd.suspendForChild();
  const ChildResult result = spawnAndWait(argv);
  p.frontEnd.resumeAfterChild();
  return result;
}

bool isExecutableFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

ChildResult runShellCommandLine(Platform& p, std::string_view commandLine) {
  return runHandedOver(p, {"/bin/sh", "-c", cp437ToUtf8(commandLine)}, commandLine);
}

ChildResult runProgramWithArgs(Platform& p, const std::vector<std::string>& argv,
                               std::string_view traceText) {
  return runHandedOver(p, argv, traceText);
}

std::string currentDirectory() {
  std::error_code ec;
  fs::path dir = fs::current_path(ec);
  return ec ? std::string() : dir.string();
}

bool changeDirectory(const std::string& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  fs::current_path(dir, ec);
  return !ec;
}

fs::path ownProgramDirectory() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

std::optional<std::string> findCompanionProgram(const ProgramRuns& runs, std::string_view name) {
  const fs::path dir = runs.programDir.empty() ? ownProgramDirectory() : runs.programDir;
  if (dir.empty() || name.empty()) return std::nullopt;
  const fs::path beside = dir / name;
  if (isExecutableFile(beside)) return beside.string();
  const fs::path ownFolder = dir.parent_path() / name / name;
  if (isExecutableFile(ownFolder)) return ownFolder.lexically_normal().string();
  return std::nullopt;
}

}  // namespace lp
