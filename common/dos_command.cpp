// Command lines run through the shell (or, for the quiz player, the program
// beside this one), with the current directory and attribute kept.
#include "common/dos_command.h"

#include <vector>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "platform/platform.h"

namespace lp {

namespace {

constexpr int kPathNotFound = 3;
constexpr std::string_view kQuizPlayer = "quizplay";
constexpr std::string_view kSwapFileStem = "\\~lntemp.00";

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::vector<std::string> splitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ' ') ++pos;
    if (pos > start) words.emplace_back(text.substr(start, pos - start));
  }
  return words;
}

// Lessons start the quiz player by its DOS name, often with a drive or a
// directory in front: the last part of the program word decides.
bool namesQuizPlayer(std::string_view program) {
  const size_t cut = program.find_last_of("\\/:");
  const std::string name =
      upperCase(cut == std::string_view::npos ? program : program.substr(cut + 1));
  return name == "QUIZPLAY" || name == "QUIZPLAY.EXE" || name == "QUIZPLAY.COM";
}

void runChild(Platform& p, std::string_view commandLine) {
  // Whoever plays a lesson disk they did not make can keep it from running
  // anything: the lesson goes on as after a command that ended at once.
  if (p.programs.refuseCommandLines) {
    p.trace.line("refused " + std::string(commandLine));
    return;
  }
  const std::vector<std::string> words = splitAtBlanks(commandLine);
  if (!words.empty() && namesQuizPlayer(words.front())) {
    if (const std::optional<std::string> quizPlayer =
            findCompanionProgram(p.programs, kQuizPlayer)) {
      std::vector<std::string> argv{*quizPlayer};
      argv.insert(argv.end(), p.programs.playerOptions.begin(), p.programs.playerOptions.end());
      argv.emplace_back("--");
      argv.insert(argv.end(), words.begin() + 1, words.end());
      runCompanionPlayer(p, argv, commandLine);
      return;
    }
  }
  runShellCommandLine(p, commandLine);
}

void changeBackTo(const std::string& dir) {
  if (!changeDirectory(dir)) raiseFileError(kPathNotFound, dir);
}

}  // namespace

void runDosCommand(Platform& p, std::string_view commandLine) {
  const std::string dir = currentDirectory();
  runChild(p, commandLine);
  changeBackTo(dir);
}

void runDosCommandSwapped(Platform& p, std::string_view commandLine) {
  const std::string dir = currentDirectory();
  const uint8_t attr = p.display.textAttr;
  const std::optional<std::string> swapFileName = chooseSwapFileName(p);
  if (!swapFileName) return;
  // Nothing needs swapping out here, but the swap file is there while the
  // command runs, under the name the original would have chosen.
  const bool swapped = prepareSwap(p, *swapFileName);
  runChild(p, commandLine);
  if (swapped) releaseSwap(p);
  p.display.textAttr = attr;
  changeBackTo(dir);
}

std::optional<std::string> chooseSwapFileName(Platform& p) {
  for (char digit = '1'; digit <= '9'; ++digit) {
    std::string name = std::string(kSwapFileStem) + digit;
    if (!fileExists(p, name)) return name;
  }
  return std::nullopt;
}

bool prepareSwap(Platform& p, std::string_view swapFileName) {
  if (p.programs.swapFile || swapFileName.empty()) return false;
  if (!createEmptyFile(p.files, swapFileName)) return false;
  p.programs.swapFile = std::string(swapFileName);
  return true;
}

void releaseSwap(Platform& p) {
  if (!p.programs.swapFile) return;
  removeFile(p.files, *p.programs.swapFile);
  p.programs.swapFile.reset();
}

std::string scriptCommandLine(std::string_view argument) {
  const size_t comma = argument.find(',');
  if (comma == std::string_view::npos) return std::string(argument) + ' ';
  return std::string(argument.substr(0, comma)) + ' ' + std::string(argument.substr(comma + 1));
}

}  // namespace lp
