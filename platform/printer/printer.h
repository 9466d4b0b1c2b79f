// The printer: a file that print jobs are appended to (--printer FILE), a
// command each job is piped to (--printer '|COMMAND'), the system's default
// printer through lp, or none. A job that fails, or a command that has not
// ended within the job's time limit, leaves the printer not ready.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lp {

struct Platform;

// How long a print command (and the look for the system's printer) may take,
// in real time: it is an outside program, whatever the program's own clock.
inline constexpr int kPrintJobLimitMs = 30000;

struct PrinterState {
  enum class Kind {
    None,           // not ready (headless without --printer, or no printer found)
    File,           // target: the file jobs are appended to
    Command,        // target: the shell command each job is piped to
    SystemDefault,  // lp to the default destination, when lpstat names one
  };
  Kind kind = Kind::None;
  std::string target;
  // Whether lp and a default destination are there: asked once, when first needed.
  std::optional<bool> systemChecked;
  bool failed = false;  // the last job failed: not ready from then on
  int jobLimitMs = kPrintJobLimitMs;
};

// The printer for the --printer option's value (nothing: the system's
// printer in a terminal, none headless).
PrinterState printerFor(const std::optional<std::string>& option, bool headless);

// Whether a job would be taken now.
bool printerReady(Platform& p);
// Sends one job (a file's lines, a page eject) byte for byte, with the screen
// shown first; false when it could not be sent whole, or its command did not
// end within the limit (and was ended, with whatever it started). Traced as
// "print N" when it was sent.
bool printJob(Platform& p, std::string_view bytes);

}  // namespace lp
