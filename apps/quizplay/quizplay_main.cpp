// Main routine of quizplay: options, start-up, the run and its end.
#include "apps/quizplay/quizplay_main.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "platform/files/dos_files.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/self_check.h"
#include "platform/session/session.h"
#include "platform/termination.h"
#include "platform/text/cp437.h"

#ifndef LP_VERSION
#define LP_VERSION "0.0.0"
#endif

namespace lp {
namespace {

constexpr std::string_view kProgramArgs = "[FILE.QIZ|FILE.TST|FILE.MLT [/LN]]";

// The question-file styles, chosen by the file's extension.
enum class QuizStyle { None, Quiz, Test, MultipleChoice };

// What the quiz player takes from its own DOS-style arguments.
struct QuizplayArgs {
  std::optional<std::string> fileName;  // a question file to play at once
  bool voiceReady = false;              // "/LN": the voice driver is set up already
};

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

QuizplayArgs takeQuizplayArgs(const std::vector<std::string>& programArgs) {
  QuizplayArgs args;
  if (!programArgs.empty()) args.fileName = programArgs[0];
  args.voiceReady = programArgs.size() >= 2 && upperCase(programArgs[1]) == "/LN";
  return args;
}

// DOS keeps at most three characters of an extension, so "DEMO.QIZZ" still
// counts as a quiz: a DOS quirk kept on purpose.
QuizStyle styleOf(std::string_view fileName) {
  std::string ext = splitDosName(fileName).ext;
  std::string key =
      upperCase(ext.empty() ? std::string_view{} : std::string_view(ext).substr(1, 3));
  if (key == "QIZ") return QuizStyle::Quiz;
  if (key == "TST") return QuizStyle::Test;
  if (key == "MLT") return QuizStyle::MultipleChoice;
  return QuizStyle::None;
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

// Plays the file named on the command line, after the checks of its name.
void playCommandLineFile(Platform& p, const std::string& fileName) {
  if (fileName.find('.') == std::string::npos) {
    showMessage(p, "Please use the filename plus the extension .QIZ, .TST or .MLT ");
    return;
  }
  if (!fileExists(p, fileName)) {
    showMessage(p, "I cannot find the file " + utf8ToCp437(fileName));
    return;
  }
  switch (styleOf(fileName)) {
    case QuizStyle::Quiz:
    case QuizStyle::Test:
    case QuizStyle::MultipleChoice:
      // The three modes come later; until then the program ends as after a mode.
      break;
    case QuizStyle::None:
      break;
  }
}

// Start-up, the direct play or the main menu, and the normal end.
void runQuizplay(Platform& p, const QuizplayArgs& args, std::string_view selfPath) {
  p.display.cursor.visible = false;
  // voiceReady is handed to the voice state once the modes that read it exist.
  (void)args.voiceReady;
  warnIfProgramModified(p, selfPath);
  if (args.fileName) {
    playCommandLineFile(p, *args.fileName);
  }
  // Without a file the main menu loop runs; it comes with the modes.
}

// The end on every path of a normal run: the starting attribute back, the
// screen cleared and the normal cursor shown.
void endProgram(Platform& p, uint8_t startAttr) {
  p.display.textAttr = startAttr;
  p.display.activeSlot = 0;
  p.display.physical.fill(' ', startAttr);
  p.display.cursor = Cursor{};
  presentScreen(p);
}

constexpr int kRunTimeErrorExit = 1;
constexpr int kOptionErrorExit = 2;
constexpr int kEndOfInputExit = 3;
constexpr int kBreakExit = 255;

// The error or break screen waits for a key, which may itself meet the end
// of the input script or another break.
int endThroughErrorScreen(Platform& p, int code, const Termination& t, uint8_t startAttr,
                          int exitCode) {
  try {
    errorScreen(p, code, t.locationSeg, t.locationOfs, startAttr);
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

int endEarly(Platform& p, const Termination& t, uint8_t startAttr) {
  switch (t.kind) {
    case Termination::Kind::RunTimeError:
      return endThroughErrorScreen(p, t.exitCode, t, startAttr, kRunTimeErrorExit);
    case Termination::Kind::Break:
      return endThroughErrorScreen(p, kBreakExit, Termination{}, startAttr, kBreakExit);
    case Termination::Kind::EndOfInput:
      return kEndOfInputExit;
    case Termination::Kind::Exit:
      return t.exitCode;
  }
  return kRunTimeErrorExit;
}

}  // namespace

int quizplayMain(const std::vector<std::string>& args, std::string_view selfPath) {
  OptionsResult parsed = parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "quizplay: %s\n", parsed.error.c_str());
    return kOptionErrorExit;
  }
  if (parsed.options.help) {
    std::fputs(optionsHelp("quizplay", kProgramArgs).c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("quizplay %s\n", LP_VERSION);
    return 0;
  }

  std::string error;
  std::unique_ptr<Session> session = openSession(parsed.options, error);
  if (!session) {
    std::fprintf(stderr, "quizplay: %s\n", error.c_str());
    return kOptionErrorExit;
  }
  Platform& p = *session->platform;
  const uint8_t startAttr = p.display.textAttr;
  int exitCode = 0;
  try {
    runQuizplay(p, takeQuizplayArgs(parsed.options.programArgs), selfPath);
    endProgram(p, startAttr);
  } catch (const Termination& t) {
    exitCode = endEarly(p, t, startAttr);
  }
  session->trace.line("exit " + std::to_string(exitCode));
  session.reset();
  return exitCode;
}

}  // namespace lp
