// Child programs on the host: spawned directly or through /bin/sh, waited
// for with the terminal handed over, and the directories they depend on.
#include "platform/programs/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

#include "platform/platform.h"
#include "platform/programs/child_group.h"
#include "platform/text/cp437.h"

extern char** environ;

namespace lp {

namespace {

namespace fs = std::filesystem;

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

ChildResult spawnAndWait(const std::vector<std::string>& argv, bool streamsApart) {
  ChildResult result;
  if (argv.empty()) return result;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // A process group of its own, so that the signal that ends this program can
  // be passed to the child and whatever it started.
  posix_spawnattr_t attr;
  if (!childGroupAttributes(attr)) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (streamsApart) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  }
  EndingSignalsHeld held;
  ParentIgnoresInterrupts ignoring;
  const ForegroundHandOver foreground;
  pid_t pid = 0;
  const int spawnError = posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (spawnError != 0) return result;
  result.started = true;
  foreground.giveTo(pid);
  const ChildWait wait = waitForChild(pid, held, std::nullopt);
  if (wait.endingSignal != 0) endChildGroup(pid, wait.endingSignal, held);
  foreground.takeBack();
  // This program ends as the signal says, through its own handler (which
  // restores the terminal) or the default action.
  if (wait.endingSignal != 0) {
    held.release();
    raise(wait.endingSignal);
  }
  const int status = wait.status;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

ChildResult runHandedOver(Platform& p, const std::vector<std::string>& argv,
                          std::string_view traceText, bool streamsApart) {
  p.trace.line("run " + std::string(traceText));
  p.frontEnd.suspendForChild();
  const ChildResult result = spawnAndWait(argv, streamsApart);
  p.frontEnd.resumeAfterChild();
  return result;
}

bool isExecutableFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

ChildResult runShellCommandLine(Platform& p, std::string_view commandLine) {
  return runHandedOver(p, {"/bin/sh", "-c", cp437ToUtf8(commandLine)}, commandLine,
                       p.programs.childStreamsApart);
}

ChildResult runProgramWithArgs(Platform& p, const std::vector<std::string>& argv,
                               std::string_view traceText) {
  return runHandedOver(p, argv, traceText, p.programs.childStreamsApart);
}

ChildResult runCompanionPlayer(Platform& p, const std::vector<std::string>& argv,
                               std::string_view traceText) {
  return runHandedOver(p, argv, traceText, false);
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
