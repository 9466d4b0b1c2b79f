// The command-line options of both players. Options may stand anywhere
// before "--"; the arguments that are not options (and everything after
// "--") are the program's own.
#include "platform/options.h"

#include <cctype>
#include <optional>
#include <string_view>

namespace lp {

namespace {

// Turns a player's arguments into PlatformOptions and writes its help text, both driven by the
// table kOptions. For each option parseOptions finds the row by name, checks that this player
// takes it, fetches its value and has apply store it by its id. Errors travel back as text, and
// the first one ends the parsing. A new option needs an id, a row in the table and a case in
// apply.
enum class OptionId {
  Headless,
  Keys,
  KeysFile,
  Dump,
  Trace,
  Clock,
  Printer,
  NoMouse,
  Drive,
  NoSound,
  AudioOut,
  VoiceDriver,
  PngDir,
  Window,
  NoPrograms,
  TracePages,
  Message,
  ScrambleOffsets,
  Help,
  Version,
  Start,
};

// An empty valueName decides how parseOptions reads the option: a flag refuses "=VALUE" and leaves
// the next argument alone, while other options must get a value.
struct OptionInfo {
  std::string_view name;
  OptionId id;
  std::string_view valueName;  // empty for a flag
  std::string_view meaning;
  std::optional<Player> only{};  // the one player that takes it; both when empty
};

// The help lists the rows in this order. A row that leaves out the last member is open to both
// players.
constexpr OptionInfo kOptions[] = {
    {"--headless", OptionId::Headless, "",
     "no terminal: the screen in memory only (implied by --keys, --keys-file)"},
    {"--keys", OptionId::Keys, "SCRIPT", "the keyboard and mouse input, as an input script"},
    {"--keys-file", OptionId::KeysFile, "FILE",
     "the input script read from FILE (# starts a comment outside quotes)"},
    {"--dump", OptionId::Dump, "FILE",
     "snapshots to FILE: at each snap token and when the script runs out"},
    {"--trace", OptionId::Trace, "FILE", "events are appended to FILE, one a line"},
    {"--clock", OptionId::Clock, "virtual|real",
     "virtual: time passes only in waits (headless default); real: wall clock"},
    {"--printer", OptionId::Printer, "FILE|'|COMMAND'",
     "print jobs are appended to FILE (or piped to COMMAND), and the printer is ready"},
    {"--no-mouse", OptionId::NoMouse, "", "the program finds no mouse"},
    {"--drive", OptionId::Drive, "X=DIR",
     "DOS drive letter X stands for directory DIR (repeatable)"},
    {"--no-sound", OptionId::NoSound, "", "no audio output is opened; sounds keep their timing"},
    {"--audio-out", OptionId::AudioOut, "FILE",
     "everything played is also rendered into FILE, a WAV file"},
    {"--voice-driver", OptionId::VoiceDriver, "CMD",
     "the outside voice driver: CMD is run with the driver's arguments"},
    {"--window", OptionId::Window, "", "play in a desktop window drawn like a VGA text screen"},
    {"--png-dir", OptionId::PngDir, "DIR",
     "every snapshot of the dump is also written as DIR/NNNN.png (720x400)"},
    {"--no-programs", OptionId::NoPrograms, "",
     "lesson commands that would run a program or command line run nothing"},
    {"--trace-pages", OptionId::TracePages, "",
     "the trace also names each wait to go on from a page (page-wait CHAPTER)",
     Player::Lessonplay},
    {"--message", OptionId::Message, "TEXT",
     "show TEXT in a message box before the lesson starts", Player::Lessonplay},
    {"--scramble-offsets", OptionId::ScrambleOffsets, "ODD,EVEN",
     "descramble chapters with these offsets (0-255) instead of finding them", Player::Lessonplay},
    {"--start", OptionId::Start, "CHAPTER[:PAGE]",
     "start at that chapter (and page) instead of the configuration's first one",
     Player::Lessonplay},
    {"--help", OptionId::Help, "", "show this help and exit"},
    {"--version", OptionId::Version, "", "show the version and exit"},
};

const OptionInfo* findOption(std::string_view name) {
  for (const OptionInfo& info : kOptions) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

// Applies one option with its value; an error text when the value is not understood.
std::string apply(PlatformOptions& o, const OptionInfo& info, const std::string& value) {
  // An empty text returned means success. An option given again replaces its earlier value, except
  // that --drive adds an entry for each new letter.
  switch (info.id) {
    case OptionId::Headless:
      o.headless = true;
      break;
    case OptionId::Keys:
      o.keys = value;
      // A script implies headless wherever it stands among the options, as nothing here sets the
      // flag back to false.
      o.headless = true;
      break;
    case OptionId::KeysFile:
      o.keysFile = value;
      o.headless = true;
      break;
    case OptionId::Dump:
      o.dumpFile = value;
      break;
    case OptionId::Trace:
      o.traceFile = value;
      break;
    case OptionId::Clock:
      if (value == "virtual") {
        o.clock = ClockKind::Virtual;
      } else if (value == "real") {
        o.clock = ClockKind::Real;
      } else {
        return "--clock takes virtual or real, not \"" + value + "\"";
      }
      break;
    case OptionId::Printer:
      o.printerFile = value;
      break;
    case OptionId::NoMouse:
      o.noMouse = true;
      break;
    case OptionId::Drive: {
      // The cast to unsigned char matters: isalpha and toupper are undefined for negative values,
      // which a plain char above 127 may have.
      const unsigned char letter = value.empty() ? 0 : static_cast<unsigned char>(value[0]);
      // The length is tested first, so value[1] exists when it is read. At least one character
      // must follow the "=".
      if (value.size() < 3 || std::isalpha(letter) == 0 || value[1] != '=') {
        return "--drive takes X=DIR (a drive letter and a directory), not \"" + value + "\"";
      }
      // Letters are stored in upper case, so "c=/disk" and "C=/disk" set the same drive, here to
      // "/disk".
      o.drives[static_cast<char>(std::toupper(letter))] = value.substr(2);
      break;
    }
    case OptionId::NoSound:
      o.noSound = true;
      break;
    case OptionId::AudioOut:
      o.audioOut = value;
      break;
    case OptionId::VoiceDriver:
      o.voiceDriver = value;
      break;
    case OptionId::PngDir:
      o.pngDir = value;
      break;
    case OptionId::Window:
      o.window = true;
      break;
    case OptionId::NoPrograms:
      o.noPrograms = true;
      break;
    case OptionId::TracePages:
      o.tracePages = true;
      break;
    case OptionId::Message:
      o.message = value;
      break;
    case OptionId::ScrambleOffsets:
      o.scrambleOffsets = parseScrambleOffsets(value);
      if (!o.scrambleOffsets)
        return "--scramble-offsets takes ODD,EVEN (two numbers 0 to 255), not \"" + value + "\"";
      break;
    case OptionId::Start: {
      // The last colon divides chapter from page, so "A:B:3" is chapter "A:B", page 3. Without a
      // colon, substr(0, npos) below takes the whole value as the chapter.
      const size_t colon = value.rfind(':');
      const std::string chapter = value.substr(0, colon);
      int page = 0;
      if (colon != std::string::npos) {
        const std::string digits = value.substr(colon + 1);
        // Digits only, so signs and blanks are refused, and at most four of them, which keeps stoi
        // from overflowing and makes 9999 the highest page.
        const bool number = !digits.empty() && digits.size() <= 4 &&
                            digits.find_first_not_of("0123456789") == std::string::npos;
        // Text that is no number becomes page 0, so "X:", "X:0" and "X:abc" all fail the one test
        // below.
        page = number ? std::stoi(digits) : 0;
      }
      if (chapter.empty() || (colon != std::string::npos && page < 1))
        return "--start takes CHAPTER or CHAPTER:PAGE (a page from 1), not \"" + value + "\"";
      o.startChapter = chapter;
      // Page 0 is stored only when no page was given; a given page is at least 1 by now.
      o.startPage = page;
      break;
    }
    case OptionId::Help:
      o.help = true;
      break;
    case OptionId::Version:
      o.version = true;
      break;
  }
  return "";
}

bool takes(const OptionInfo& info, Player player) {
  return !info.only || *info.only == player;
}

}  // namespace

std::string_view playerName(Player player) {
  return player == Player::Lessonplay ? "lessonplay" : "quizplay";
}

// Splits at the first comma. A second comma falls into the even part and is refused there as a
// non-digit, as blanks are in either part.
std::optional<std::pair<uint8_t, uint8_t>> parseScrambleOffsets(std::string_view text) {
  const auto number = [](std::string_view digits) -> std::optional<uint8_t> {
    // Three digits at most keep the value to 999 before the range test: "12,255" gives 12 and 255,
    // "12,256" gives nothing, and "007" counts as 7.
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 255) return std::nullopt;
    return static_cast<uint8_t>(value);
  };
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto odd = number(text.substr(0, comma));
  const auto even = number(text.substr(comma + 1));
  if (!odd || !even) return std::nullopt;
  return std::make_pair(*odd, *even);
}

// Walks the arguments once, moving options into result.options and the others into programArgs. On
// an error the options hold whatever was applied before it, so the caller must look at error
// first.
OptionsResult parseOptions(std::span<const std::string> args, Player player) {
  OptionsResult result;
  PlatformOptions& o = result.options;
  size_t i = 0;
  int optionCount = 0;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      // Steps past "--" so that it is not handed on; i then marks the first of the arguments
      // copied unread after the loop.
      ++i;
      break;
    }
    // The DOS-style arguments ("/S", "/LN") and the file names are the
    // program's own; an option may stand before, between or after them.
    if (arg.size() < 2 || arg[0] != '-') {
      // An empty argument and a lone "-" land here too, being shorter than two characters.
      o.programArgs.push_back(arg);
      continue;
    }
    ++optionCount;
    std::string_view name = arg;
    std::optional<std::string> inlineValue;
    // Only the first "=" divides name from value, so "--drive=C=/disk" gives the name "--drive"
    // and the value "C=/disk".
    if (const size_t eq = arg.find('='); eq != std::string::npos) {
      name = std::string_view(arg).substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    // Must come before the lookup, as the table knows only the long name.
    if (name == "-h") name = "--help";
    const OptionInfo* info = findOption(name);
    if (info == nullptr) {
      result.error = "unknown option " + std::string(name) + " (see --help)";
      return result;
    }
    if (!takes(*info, player)) {
      // info->only is certain to be set here, since takes refuses a player only when a row names
      // the other one.
      result.error = "option " + std::string(name) + " is " + std::string(playerName(*info->only)) +
                     "'s, not " + std::string(playerName(player)) + "'s (see --help)";
      return result;
    }
    std::string value;
    if (info->valueName.empty()) {
      // Tests whether "=" was there, not whether text followed it, so "--headless=" is refused as
      // well.
      if (inlineValue) {
        result.error = "option " + std::string(name) + " takes no value";
        return result;
      }
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, even "--" or another option's name.
      // Advancing i keeps the loop from reading it a second time.
      value = args[++i];
    } else {
      result.error =
          "option " + std::string(name) + " needs a value (" + std::string(info->valueName) + ")";
      return result;
    }
    if (std::string error = apply(o, *info, value); !error.empty()) {
      result.error = error;
      return result;
    }
  }
  // Checked after the loop because apply sees one option at a time and the two may come in either
  // order.
  if (o.keys && o.keysFile) {
    result.error = "--keys and --keys-file cannot both be given";
    return result;
  }
  // Appended after the arguments gathered in the loop, so the program gets its own in the order
  // they were typed. Without "--", i equals args.size() and nothing is added.
  o.programArgs.insert(o.programArgs.end(), args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.end());
  // Stands after the append so that arguments behind "--" count too. "--help --version" makes
  // optionCount 2 and is refused, as is "--help X".
  if ((o.help || o.version) && (optionCount > 1 || !o.programArgs.empty())) {
    result.error = std::string(o.help ? "--help" : "--version") + " takes no other arguments";
  }
  return result;
}

std::string optionsHelp(Player player, std::string_view programArgs) {
  std::string text = "Usage: " + std::string(playerName(player)) + " [OPTIONS] [--] " +
                     std::string(programArgs) +
                     "\n\nOptions may stand anywhere before \"--\".\n\nOptions:\n";
  // Meanings start after 26 characters and lines end by 79, which leaves 53 for the text. "
  // --headless" is 12 long and gets 14 blanks; a left part over 24 long, such as the 27 of
  // --printer's, stands on a line of its own.
  constexpr size_t kColumn = 26;
  constexpr size_t kWidth = 79;
  for (const OptionInfo& info : kOptions) {
    if (!takes(info, player)) continue;
    std::string left = "  " + std::string(info.name);
    if (info.id == OptionId::Help) left = "  -h, --help";
    if (!info.valueName.empty()) left += " " + std::string(info.valueName);
    // The meaning wrapped at word ends, every line within the width.
    std::string line = left.size() + 2 > kColumn ? left + "\n" + std::string(kColumn, ' ')
                                                 : left + std::string(kColumn - left.size(), ' ');
    // Where the line being filled starts within the text, which is past the newline when the left
    // part has a line of its own. The width test below measures from here.
    size_t lineStart = line.rfind('\n') == std::string::npos ? 0 : line.rfind('\n') + 1;
    std::string_view rest = info.meaning;
    bool first = true;
    while (!rest.empty()) {
      const size_t space = rest.find(' ');
      const std::string_view word = rest.substr(0, space);
      // The 1 is the blank before the word. The first word skips the test, so the row's first line
      // of meaning is never left empty.
      if (!first && line.size() - lineStart + 1 + word.size() > kWidth) {
        line += "\n" + std::string(kColumn, ' ');
        // The text now ends in just the indent, so stepping back kColumn gives the character after
        // the newline.
        lineStart = line.size() - kColumn;
      } else if (!first) {
        line += ' ';
      }
      line += word;
      first = false;
      // The last word has no blank after it; emptying rest then ends the loop.
      rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace lp
