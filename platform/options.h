// The command-line options of both players (the automation contract), which
// come before the program's own DOS-style arguments.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lp {

enum class ClockKind { Default, Virtual, Real };

// The two players: most options are both players', a few one player's own.
enum class Player { Lessonplay, Quizplay };

std::string_view playerName(Player player);

struct PlatformOptions {
  bool headless = false;                // also implied by keys or keysFile
  std::optional<std::string> keys;      // --keys SCRIPT
  std::optional<std::string> keysFile;  // --keys-file FILE
  std::optional<std::string> dumpFile;
  std::optional<std::string> traceFile;
  ClockKind clock = ClockKind::Default;  // virtual when headless, real with a terminal
  std::optional<std::string> printerFile;
  bool noMouse = false;
  std::map<char, std::string> drives;  // upper-case drive letter -> directory
  bool noSound = false;
  std::optional<std::string> audioOut;
  std::optional<std::string> voiceDriver;
  std::optional<std::string> pngDir;   // every snapshot also as DIR/NNNN.png
  bool window = false;                 // a desktop window instead of the terminal
  bool noPrograms = false;             // lesson commands run no program or command line
  bool tracePages = false;             // "page-wait CHAPTER PAGE" lines in the trace
  std::optional<std::string> message;  // --message TEXT (lessonplay): shown before the lesson
  // --scramble-offsets ODD,EVEN: scrambled chapters use these instead of the
  // offsets found from the file.
  std::optional<std::pair<uint8_t, uint8_t>> scrambleOffsets;
  // --start CHAPTER[:PAGE] (lessonplay): where the lesson starts, for authors.
  std::optional<std::string> startChapter;
  int startPage = 0;  // 0 when no page is given
  bool help = false;
  bool version = false;
  std::vector<std::string> programArgs;  // the program's own arguments, in order

  bool virtualClock() const {
    return clock == ClockKind::Virtual || (clock == ClockKind::Default && headless);
  }
};

struct OptionsResult {
  PlatformOptions options;
  std::string error;  // empty when the options were understood
};

// ARGS are the arguments after PLAYER's name. An option of the other player
// is an error that names it.
OptionsResult parseOptions(std::span<const std::string> args, Player player);

// "ODD,EVEN", two numbers 0 to 255, as --scramble-offsets takes them.
std::optional<std::pair<uint8_t, uint8_t>> parseScrambleOffsets(std::string_view text);

// The text printed for --help: PLAYER's own arguments and options.
std::string optionsHelp(Player player, std::string_view programArgs);

}  // namespace lp
