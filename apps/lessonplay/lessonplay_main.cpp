// Main routine of lessonplay: options, start-up, the run and its end.
#include "apps/lessonplay/lessonplay_main.h"

#include <iostream>
#include <memory>
#include <span>

#include "apps/lessonplay/run_program.h"
#include "common/error_screen.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/session/session.h"
#include "platform/termination.h"

#ifndef LP_VERSION
#define LP_VERSION "0.1.0"
#endif

namespace lp {

namespace {

constexpr int kRunTimeErrorExit = 1;
constexpr int kOptionErrorExit = 2;
constexpr int kEndOfInputExit = 3;
constexpr int kBreakExit = 255;

// The error or break screen; its own key wait may meet the end of the input
// script or another break.
int endThroughErrorScreen(Platform& p, int code, uint16_t seg, uint16_t ofs, uint8_t startAttr,
                          int exitCode) {
  try {
    errorScreen(p, code, seg, ofs, startAttr);
    return exitCode;
  } catch (const Termination& again) {
    switch (again.kind) {
      case Termination::Kind::EndOfInput:
        return kEndOfInputExit;
      case Termination::Kind::Break:
        return kBreakExit;
      case Termination::Kind::Exit:
        return again.exitCode;
      case Termination::Kind::RunTimeError:
        return kRunTimeErrorExit;
    }
  }
  return exitCode;
}

}  // namespace

int lessonplayMain(const std::vector<std::string>& args, std::string_view selfPath) {
  const OptionsResult parsed = parseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "lessonplay: " << parsed.error << "\n";
    return kOptionErrorExit;
  }
  const PlatformOptions& options = parsed.options;
  if (options.help) {
    std::cout << optionsHelp("lessonplay", "CONFIGURATION[.CNF] [/S]");
    return 0;
  }
  if (options.version) {
    std::cout << "lessonplay " << LP_VERSION << "\n";
    return 0;
  }

  std::string error;
  std::unique_ptr<Session> session = openSession(options, error);
  if (!session) {
    std::cerr << "lessonplay: " << error << "\n";
    return kOptionErrorExit;
  }

  Platform& p = *session->platform;
  const uint8_t startAttr = p.display.textAttr;
  int exitCode = 0;
  try {
    exitCode = runProgram(p, options.programArgs, selfPath, startAttr);
  } catch (const Termination& t) {
    switch (t.kind) {
      case Termination::Kind::RunTimeError:
        exitCode = endThroughErrorScreen(p, t.exitCode, t.locationSeg, t.locationOfs, startAttr,
                                         kRunTimeErrorExit);
        break;
      case Termination::Kind::Break:
        exitCode = endThroughErrorScreen(p, kBreakExit, 0, 0, startAttr, kBreakExit);
        break;
      case Termination::Kind::EndOfInput:
        exitCode = kEndOfInputExit;
        break;
      case Termination::Kind::Exit:
        exitCode = t.exitCode;
        break;
    }
  }
  p.trace.line("exit " + std::to_string(exitCode));
  session.reset();  // gives the terminal back
  return exitCode;
}

}  // namespace lp
