// Print jobs to a file, through a command, or to the system's default printer.
#include "platform/printer/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/programs/child_group.h"
#include "platform/trace.h"

extern char** environ;

namespace lp {

namespace {

bool appendToFile(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    done += static_cast<size_t>(n);
  }
  return close(fd) == 0 && done == bytes.size();
}

// A command that stops reading early must not end this program.
class BrokenPipesIgnored {
 public:
  BrokenPipesIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~BrokenPipesIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }
  BrokenPipesIgnored(const BrokenPipesIgnored&) = delete;
  BrokenPipesIgnored& operator=(const BrokenPipesIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

// One command's run: INPUT goes to its standard input and, when kept, its
// standard output comes back, both as far as the command takes and gives
// them within the time limit.
class CommandRun {
 public:
  CommandRun(int inFd, int outFd, std::string_view input, std::string* output)
      : in_(inFd), out_(outFd), input_(input), output_(output) {
    fcntl(in_, F_SETFL, fcntl(in_, F_GETFL) | O_NONBLOCK);
    if (input_.empty()) closeInput();
  }
  ~CommandRun() {
    closeInput();
    if (out_ >= 0) close(out_);
  }
  CommandRun(const CommandRun&) = delete;
  CommandRun& operator=(const CommandRun&) = delete;

  bool streaming() const { return in_ >= 0 || out_ >= 0; }
  bool sentWhole() const { return sent_ == input_.size(); }

  // Moves bytes either way for at most STEPMS.
  void step(int stepMs) {
    pollfd fds[2];
    nfds_t n = 0;
    if (in_ >= 0) fds[n++] = {in_, POLLOUT, 0};
    if (out_ >= 0) fds[n++] = {out_, POLLIN, 0};
    if (poll(fds, n, stepMs) <= 0) return;
    for (nfds_t i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == in_) send();
      if (fds[i].fd == out_) receive();
    }
  }

 private:
  void send() {
    const ssize_t n = write(in_, input_.data() + sent_, input_.size() - sent_);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n < 0) {
      closeInput();  // the command stopped reading: the job is not whole
      return;
    }
    sent_ += static_cast<size_t>(n);
    if (sentWhole()) closeInput();
  }
  void receive() {
    char buf[512];
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) return;
    if (n <= 0) {
      close(out_);
      out_ = -1;
      return;
    }
    if (output_->size() < 4096) output_->append(buf, static_cast<size_t>(n));
  }
  void closeInput() {
    if (in_ < 0) return;
    close(in_);
    in_ = -1;
  }

  int in_;
  int out_;
  std::string_view input_;
  size_t sent_ = 0;
  std::string* output_;
};

// Runs ARGV (looked up in PATH) in a process group of its own with INPUT on
// its standard input and its standard error silenced; its standard output is
// kept in OUTPUT when given, silenced otherwise, so that nothing reaches the
// terminal the program draws on. True when it ran and exited with 0 within
// LIMITMS; a command still running then is ended with everything it started.
bool runWithInput(const std::vector<std::string>& argv, std::string_view input, std::string* output,
                  int limitMs) {
#ifdef __EMSCRIPTEN__
  // A web build starts no programs (nor has its C library a way to): the
  // command never runs, and no system printer is found.
  (void)argv;
  (void)input;
  (void)output;
  (void)limitMs;
  return false;
#else
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  if (pipe2(in, O_CLOEXEC) != 0) return false;
  if (output != nullptr && pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  if (output != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawnattr_t attr;
  const bool attributes = childGroupAttributes(attr);
  EndingSignalsHeld held;
  pid_t pid = 0;
  const int spawned =
      attributes ? posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ) : -1;
  posix_spawn_file_actions_destroy(&actions);
  if (attributes) posix_spawnattr_destroy(&attr);
  close(in[0]);
  if (output != nullptr) close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    if (output != nullptr) close(out[0]);
    return false;
  }

  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  const auto leftMs = [&deadline] {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<int64_t>(0, left.count()));
  };
  const BrokenPipesIgnored brokenPipes;
  CommandRun run(in[1], output != nullptr ? out[0] : -1, input, output);
  ChildWait wait;
  while (run.streaming() && wait.endingSignal == 0 && !wait.timedOut) {
    run.step(std::min(leftMs(), 100));
    wait.endingSignal = held.take(0);
    wait.timedOut = leftMs() == 0;
  }
  const bool sent = run.sentWhole();
  if (wait.endingSignal == 0 && !wait.timedOut) wait = waitForChild(pid, held, leftMs());
  if (wait.endingSignal != 0 || wait.timedOut) {
    endChildGroup(pid, wait.endingSignal != 0 ? wait.endingSignal : SIGTERM, held);
  }
  // This program ends as the signal says, once the job has gone.
  if (wait.endingSignal != 0) {
    held.release();
    raise(wait.endingSignal);
  }
  return !wait.timedOut && sent && WIFEXITED(wait.status) && WEXITSTATUS(wait.status) == 0;
#endif
}

// lp is installed and lpstat names a default destination.
bool systemPrinterThere() {
  std::string answer;
  if (!runWithInput({"lpstat", "-d"}, "", &answer, kPrintJobLimitMs)) return false;
  if (answer.find("system default destination:") == std::string::npos) return false;
  return runWithInput({"sh", "-c", "command -v lp"}, "", nullptr, kPrintJobLimitMs);
}

}  // namespace

PrinterState printerFor(const std::optional<std::string>& option, bool headless) {
  PrinterState printer;
  if (option) {
    if (option->starts_with("|")) {
      printer.kind = PrinterState::Kind::Command;
      printer.target = option->substr(1);
    } else {
      printer.kind = PrinterState::Kind::File;
      printer.target = *option;
    }
  } else if (!headless) {
    printer.kind = PrinterState::Kind::SystemDefault;
  }
  return printer;
}

bool printerReady(Platform& p) {
  PrinterState& printer = p.printer;
  if (printer.failed) return false;
  switch (printer.kind) {
    case PrinterState::Kind::None:
      return false;
    case PrinterState::Kind::File:
    case PrinterState::Kind::Command:
      return true;
    case PrinterState::Kind::SystemDefault:
      if (!printer.systemChecked) printer.systemChecked = systemPrinterThere();
      return *printer.systemChecked;
  }
  return false;
}

bool printJob(Platform& p, std::string_view bytes) {
  PrinterState& printer = p.printer;
  if (!printerReady(p)) return false;
  // The job may keep this program waiting: what it has drawn is seen meanwhile.
  presentScreen(p);
  bool sent = false;
  switch (printer.kind) {
    case PrinterState::Kind::File:
      sent = appendToFile(printer.target, bytes);
      break;
    case PrinterState::Kind::Command:
      sent = runWithInput({"/bin/sh", "-c", printer.target}, bytes, nullptr, printer.jobLimitMs);
      break;
    case PrinterState::Kind::SystemDefault:
      sent = runWithInput({"lp"}, bytes, nullptr, printer.jobLimitMs);
      break;
    case PrinterState::Kind::None:
      break;
  }
  if (!sent) {
    printer.failed = true;
    return false;
  }
  p.trace.line("print " + std::to_string(bytes.size()));
  return true;
}

}  // namespace lp
