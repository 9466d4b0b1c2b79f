// Main routine of quizplay: options, start-up, the run and its end.
#include "apps/quizplay/quizplay_main.h"

#include <cstdint>
#include <optional>
#include <string>

#include "apps/shared/player_main.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "media/voice_state.h"
#include "platform/files/dos_files.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/screen/screen_slots.h"
#include "platform/text/cp437.h"
#include "quiz/files/file_description.h"
#include "quiz/menu/main_menu.h"
#include "quiz/modes/modes.h"
#include "quiz/quiz_context.h"

namespace lp {
namespace {

constexpr std::string_view kProgramArgs = "[FILE.QIZ|FILE.TST|FILE.MLT [/LN]]";
constexpr std::string_view kExtensionMessage =
    "Please use the filename plus the extension .QIZ, .TST or .MLT ";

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

// Why the file named on the command line cannot be played: the message box's
// text and the line on standard error. Empty when it can.
struct Refusal {
  std::string message;
  FailureReport failure;
};

Refusal refusalOf(const DosFiles& files, const std::string& fileName) {
  const auto refuse = [&](std::string message, const std::string& cause) {
    return Refusal{std::move(message), {fileName, cause}};
  };
  const std::string notQuestionFile = "not a question file (.QIZ, .TST or .MLT)";
  if (fileName.find('.') == std::string::npos) {
    return refuse(std::string(kExtensionMessage), notQuestionFile);
  }
  if (!dosFileExists(files, fileName)) {
    return refuse("I cannot find the file " + utf8ToCp437(fileName), "not found");
  }
  if (dosIsDirectory(files, fileName)) {
    return refuse(utf8ToCp437(fileName) + " is a folder, not a question file.",
                  "a folder, not a question file");
  }
  if (styleOf(fileName) != QuizStyle::None) return {};
  // The original ended here without a word; a script could not tell.
  if (upperCase(splitDosName(fileName).ext) == ".CNF") {
    return refuse(utf8ToCp437(fileName) + " is a lesson configuration: lessonplay plays it.",
                  "a lesson configuration: lessonplay plays it");
  }
  return refuse(std::string(kExtensionMessage), notQuestionFile);
}

// Plays the file named on the command line, after the checks of its name.
void playCommandLineFile(QuizContext& ctx, const std::string& fileName) {
  Platform& p = ctx.p;
  const Refusal refusal = refusalOf(p.files, fileName);
  if (!refusal.failure.empty()) {
    showMessage(p, refusal.message);
    p.failure = refusal.failure;
    return;
  }
  switch (styleOf(fileName)) {
    case QuizStyle::Quiz:
      runQuizMode(ctx, fileName);
      break;
    case QuizStyle::Test:
      runTestMode(ctx, fileName);
      break;
    case QuizStyle::MultipleChoice:
      runMultipleChoiceMode(ctx, fileName);
      break;
    case QuizStyle::None:
      break;
  }
}

// Start-up, the direct play or the main menu, and the normal end.
void runQuizplay(Platform& p, const QuizplayArgs& args, std::string_view selfPath) {
  p.display.cursor.visible = false;
  // The run's voice flags; a lesson that starts the quiz player has set the voice up already.
  VoiceState voice;
  voice.voiceReady = args.voiceReady;
  // The flags of the question file read last, kept until the next one is read.
  QuestionFileFlags flags;
  QuizContext ctx{p, voice, flags};
  warnIfProgramModified(p, selfPath);
  if (args.fileName) {
    playCommandLineFile(ctx, *args.fileName);
  } else {
    runMainMenu(ctx);
  }
}

// The end on every path of a normal run: the starting attribute back, the
// screen cleared and the normal cursor shown.
void endProgram(Platform& p, uint8_t startAttr) {
  p.display.textAttr = startAttr;
  setActiveScreen(p.display, 0);
  p.display.physical.fill(' ', startAttr);
  p.display.cursor = Cursor{};
  presentScreen(p);
}

}  // namespace

int quizplayMain(const std::vector<std::string>& args, std::string_view selfPath) {
  const auto checkCommandLine = [](const PlatformOptions& options, const DosFiles& files) {
    const QuizplayArgs given = takeQuizplayArgs(options.programArgs);
    // "/LN": a lesson started the player on the lesson's screen and named the
    // file; what is wrong with it is shown there, as for any file a lesson names.
    if (!given.fileName || given.voiceReady) return FailureReport{};
    return refusalOf(files, *given.fileName).failure;
  };
  return runPlayerMain(Player::Quizplay, kProgramArgs, args, checkCommandLine, [&](PlayerRun& run) {
    runQuizplay(run.p, takeQuizplayArgs(run.options.programArgs), selfPath);
    endProgram(run.p, run.startAttr);
    return 0;
  });
}

}  // namespace lp
