// Print jobs to a file, through a command, or to the system's default printer.
#include "platform/printer/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/trace.h"

extern char** environ;

namespace lp {

namespace {

// Writes all of BYTES to FD; false on an error (a closed pipe among them).
bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool appendToFile(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = writeAll(fd, bytes);
  return close(fd) == 0 && written;
}

// Runs ARGV (looked up in PATH) with INPUT on its standard input and its
// standard error silenced; its standard output is kept in OUTPUT when given,
// silenced otherwise, so that nothing reaches the terminal the program draws
// on. True when it ran and exited with 0.
bool runWithInput(const std::vector<std::string>& argv, std::string_view input,
                  std::string* output) {
#ifdef __EMSCRIPTEN__
  // A web build starts no programs (nor has its C library a way to): the
  // command never runs, and no system printer is found.
  (void)argv;
  (void)input;
  (void)output;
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
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  if (output != nullptr) close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    if (output != nullptr) close(out[0]);
    return false;
  }
  // A command that stops reading early must not end this program.
  struct sigaction ignore {};
  struct sigaction old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  const bool sent = writeAll(in[1], input);
  close(in[1]);
  sigaction(SIGPIPE, &old, nullptr);
  if (output != nullptr) {
    char buf[512];
    for (;;) {
      const ssize_t n = read(out[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      if (output->size() < 4096) output->append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return sent && WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

// lp is installed and lpstat names a default destination.
bool systemPrinterThere() {
  std::string answer;
  if (!runWithInput({"lpstat", "-d"}, "", &answer)) return false;
  if (answer.find("system default destination:") == std::string::npos) return false;
  return runWithInput({"sh", "-c", "command -v lp"}, "", nullptr);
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
  bool sent = false;
  switch (printer.kind) {
    case PrinterState::Kind::File:
      sent = appendToFile(printer.target, bytes);
      break;
    case PrinterState::Kind::Command:
      sent = runWithInput({"/bin/sh", "-c", printer.target}, bytes, nullptr);
      break;
    case PrinterState::Kind::SystemDefault:
      sent = runWithInput({"lp"}, bytes, nullptr);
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
