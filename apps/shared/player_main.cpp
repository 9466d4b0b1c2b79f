// The main routine both players share.
#include "apps/shared/player_main.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

#include "common/dos_command.h"
#include "common/error_screen.h"
#include "common/message_box.h"
#include "platform/files/dos_files.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/self_check.h"
#include "platform/session/session.h"
#include "platform/standard_error.h"
#include "platform/termination.h"
#include "platform/text/cp437.h"
#include "platform/trace.h"

namespace lp {

namespace {

constexpr int kRunTimeErrorExit = kFailureExit;
constexpr int kOptionErrorExit = kUsageExit;
constexpr int kEndOfInputExit = 3;
constexpr int kBreakExit = 255;
constexpr int kNotEnoughMemory = 8;

int exitCodeOf(const Termination& t) {
  switch (t.kind) {
    case Termination::Kind::RunTimeError:
      return kRunTimeErrorExit;
    case Termination::Kind::Break:
      return kBreakExit;
    case Termination::Kind::EndOfInput:
      return kEndOfInputExit;
    case Termination::Kind::Exit:
      return t.exitCode;
  }
  return kRunTimeErrorExit;
}

// A run-time error ends through the error screen, a break through the break
// screen. Their own key wait may meet the end of the input script or another
// break, which then decides the exit code. A closed window shows neither.
int endEarly(Platform& p, const Termination& t, uint8_t startAttr) {
  if (t.kind != Termination::Kind::RunTimeError && t.kind != Termination::Kind::Break)
    return exitCodeOf(t);
  if (p.frontEnd.closed()) return exitCodeOf(t);
  const int code = t.kind == Termination::Kind::Break ? kBreakExit : t.exitCode;
  try {
    if (!t.message.empty()) showMessage(p, t.message);
    errorScreen(p, code, t.locationSeg, t.locationOfs, startAttr);
  } catch (const Termination& again) {
    return exitCodeOf(again);
  } catch (const std::bad_alloc&) {
    // Not even the screen could be drawn: the terminal is still given back.
    return kRunTimeErrorExit;
  }
  return exitCodeOf(t);
}

// The one line on standard error for a run that failed: the program, the
// file (when one is concerned) and the cause.
std::string failureLine(std::string_view program, const std::string& file,
                        const std::string& cause) {
  std::string line(program);
  if (!file.empty()) line += ": " + cp437ToUtf8(file);
  return line + ": " + cause + "\n";
}

// Why an early end ended the run, or nothing for the end of the input script
// and the immediate ends, which are no failure of the program's own.
FailureReport reportOf(const Termination& t) {
  switch (t.kind) {
    case Termination::Kind::RunTimeError:
      return {t.file, t.cause.empty() ? plainCause(t.exitCode) : t.cause};
    case Termination::Kind::Break:
      return {"", "stopped by a break (Ctrl-C or Ctrl-Break)"};
    case Termination::Kind::EndOfInput:
    case Termination::Kind::Exit:
      break;
  }
  return {};
}

// TEXT on standard output; false, with the reason on standard error, when
// it could not all be written (a full disk, a closed pipe).
bool writeStandardOutput(const std::string& program, const std::string& text) {
  const bool written = std::fputs(text.c_str(), stdout) >= 0;
  if (written && std::fflush(stdout) == 0) return true;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program.c_str(),
               std::strerror(errno));
  return false;
}

// A file name handed to a child player must still name the same file when a
// lesson has changed the current directory meanwhile.
std::string absoluteName(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(name, ec);
  return ec ? name : full.string();
}

// The options a player started from this one gets in front of its own
// arguments: the same front end kind, clock, drives, printer and sound, and
// the trace appended to the same file. Input and snapshots stay this program's.
std::vector<std::string> childPlayerOptions(const PlatformOptions& o) {
  std::vector<std::string> out;
  if (o.headless) out.emplace_back("--headless");
  if (o.window) out.emplace_back("--window");
  if (o.traceFile) {
    out.emplace_back("--trace");
    out.push_back(absoluteName(*o.traceFile));
  }
  if (o.clock != ClockKind::Default) {
    out.emplace_back("--clock");
    out.emplace_back(o.clock == ClockKind::Virtual ? "virtual" : "real");
  }
  if (o.printerFile) {
    out.emplace_back("--printer");
    // A command is the child's as it is; a file is named the same from any directory.
    out.push_back(o.printerFile->starts_with("|") ? *o.printerFile : absoluteName(*o.printerFile));
  }
  if (o.noMouse) out.emplace_back("--no-mouse");
  for (const auto& [letter, dir] : o.drives) {
    out.emplace_back("--drive");
    out.push_back(std::string(1, letter) + "=" + absoluteName(dir));
  }
  if (o.noSound) out.emplace_back("--no-sound");
  if (o.voiceDriver) {
    out.emplace_back("--voice-driver");
    out.push_back(*o.voiceDriver);
  }
  return out;
}

// The check of the command line's files on the files alone, with the drives
// the options give; a file too large to read is a failure like the others.
FailureReport commandLineFailure(const PlatformOptions& options, const CommandLineCheck& check) {
  DosFiles files;
  for (const auto& [letter, dir] : options.drives) files.drives[letter] = dir;
  try {
    return check(options, files);
  } catch (const Termination& t) {
    return reportOf(t);
  }
}

// A start refused before the terminal was taken: the trace's last line, if
// there is a trace, and the line on standard error.
int refuseStart(std::string_view program, const PlatformOptions& options,
                const FailureReport& failure) {
  Trace trace;
  if (options.traceFile && trace.open(*options.traceFile)) {
    trace.line("exit " + std::to_string(kRunTimeErrorExit));
  }
  writeStandardError(failureLine(program, failure.file, failure.cause));
  return kRunTimeErrorExit;
}

}  // namespace

int runPlayerMain(Player player, std::string_view programArgsHelp,
                  const std::vector<std::string>& args, const CommandLineCheck& check,
                  const std::function<int(PlayerRun&)>& body) {
  const std::string_view program = playerName(player);
  const std::string name(program);
  const OptionsResult parsed = parseOptions(args, player);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), parsed.error.c_str());
    return kOptionErrorExit;
  }
  const PlatformOptions& options = parsed.options;
  if (options.help || options.version) {
    const std::string text =
        options.help ? optionsHelp(player, programArgsHelp) : name + " " + LP_VERSION + "\n";
    return writeStandardOutput(name, text) ? 0 : kRunTimeErrorExit;
  }
  // Keys imply headless, as the session takes them.
  const bool headless = options.headless || options.keys || options.keysFile;
  if (!headless && check) {
    const FailureReport failure = commandLineFailure(options, check);
    if (!failure.empty()) return refuseStart(program, options, failure);
  }

  std::string error;
  std::unique_ptr<Session> session = openSession(options, error);
  if (!session) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return kOptionErrorExit;
  }
  Platform& p = *session->platform;
  p.programs.playerOptions = childPlayerOptions(session->options);
  PlayerRun run{p, options, p.display.textAttr};
  int exitCode = 0;
  FailureReport failure;
  try {
    exitCode = body(run);
    failure = p.failure;
  } catch (const Termination& t) {
    exitCode = endEarly(p, t, run.startAttr);
    failure = reportOf(t);
  } catch (const std::bad_alloc&) {
    // Memory that runs out anywhere ends as DOS reported it: error 8.
    const Termination outOfMemory{Termination::Kind::RunTimeError, kNotEnoughMemory};
    exitCode = endEarly(p, outOfMemory, run.startAttr);
    failure = reportOf(outOfMemory);
  }
  // A start that failed never reports success.
  if (!failure.empty() && exitCode == 0) exitCode = failure.exitCode;
  // The exit order: the error screen above, then what a swapping run left
  // open, then the trace's last line and the terminal given back.
  releaseSwap(p);
  session->trace.line("exit " + std::to_string(exitCode));
  session.reset();  // gives the terminal back before anything else is printed
  if (!failure.empty()) {
    writeStandardError(failureLine(program, failure.file, failure.cause));
  }
  return exitCode;
}

void warnIfProgramModified(Platform& p, std::string_view selfPath) {
  if (selfPath.empty()) return;
  switch (checkProgramFile(std::string(selfPath))) {
    case SelfCheck::Ok:
      break;
    case SelfCheck::Modified:
      showMessage(p, "Warning: this program file has been modified.");
      break;
    case SelfCheck::Unreadable:
      showMessage(p, "Warning: this program file cannot be checked.");
      break;
  }
}

}  // namespace lp
