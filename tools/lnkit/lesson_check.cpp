// lnkit check: the configuration, every chapter it reaches and every file they
// name, read with the player's own readers and command table.
#include "tools/lnkit/lesson_check.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "apps/lessonplay/lesson_commands.h"
#include "engine/chapter_lines.h"
#include "engine/chapter_reader.h"
#include "engine/configuration.h"
#include "engine/engine_context.h"
#include "engine/hypertext/hypertext.h"
#include "engine/interpreter/arguments.h"
#include "engine/lesson_settings.h"
#include "engine/scramble_recovery.h"
#include "engine/screens/screen_file.h"
#include "engine/settings/include_file.h"
#include "engine/startup/startup.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_line.h"
#include "features/chapter_menu/chapter_menu.h"
#include "features/chapter_menu/menu_file.h"
#include "features/quizzes/lesson_file_open.h"
#include "features/quizzes/quiz_file.h"
#include "features/quizzes/test_file.h"
#include "media/music.h"
#include "media/voice_playback.h"
#include "media/voice_state.h"
#include "platform/files/dos_files.h"
#include "platform/front_end.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "tools/lnkit/chapter_writer.h"
#include "tools/lnkit/kit_files.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The base name of a file argument: drive, folders and extension dropped.
std::string baseName(std::string_view argument, size_t maxChars) {
  const size_t sep = argument.find_last_of("\\/:");
  if (sep != std::string_view::npos) argument = argument.substr(sep + 1);
  const size_t dot = argument.find_last_of('.');
  if (dot != std::string_view::npos) argument = argument.substr(0, dot);
  return std::string(argument.substr(0, maxChars));
}

// The text after the first comma, or nothing: the arguments of a command
// whose sub-letter is taken in the clearing form.
std::string_view afterComma(std::string_view text) {
  const size_t comma = text.find(',');
  return comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
}

// The commands whose handlers only read their arguments and draw on the
// screen: check runs them as the player does, on a screen nobody sees, to
// learn whether the player's own argument routines accept a line.
constexpr std::string_view kDrawingOnly = "CELRT";

// A front end with no outside world: a blocking wait is answered with Enter
// (a message box closes), a look whether input is waiting finds none, and
// the clock moves only to the deadlines it is given.
class DryFrontEnd : public FrontEnd {
 public:
  void present(const TextScreen&, const Cursor&) override {}
  std::optional<InputEvent> waitInput(std::optional<int64_t> deadlineMs) override {
    if (deadlineMs && *deadlineMs <= nowMs_) return std::nullopt;
    if (deadlineMs) nowMs_ = *deadlineMs;
    return InputEvent{InputEvent::Kind::Key, 13, 0, 0, MouseButton::Left};
  }
  int64_t nowMs() override { return nowMs_; }
  void sleepUntil(int64_t ms) override { nowMs_ = std::max(nowMs_, ms); }
  void flushTypeAhead() override {}
  bool hasMouse() const override { return false; }
  uint32_t randomSeed() override { return 1; }
  void toneOn(int) override {}
  void toneOff() override {}
  void bell() override {}
  void suspendForChild() override {}
  void resumeAfterChild() override {}

 private:
  int64_t nowMs_ = 0;
};

// The records a handler works on, for the dry runs.
struct DryEngine {
  DryFrontEnd frontEnd;
  Trace trace;
  Platform p{frontEnd, trace};
  EngineState state;
  LessonSettings settings;
  VoiceState voice;
  ChapterMenu menu;
  CommandTable commands = lessonCommandTable();
  EngineContext ctx{p, state, settings, voice, menu, commands, {}};

  DryEngine() { setDefaultSettings(settings); }
};

// Where each marker line of a chapter is (1-based line numbers), and what
// the reading of the chapter so far knows.
struct ChapterScan {
  std::string file;
  std::map<std::string, std::vector<size_t>, std::less<>> markers;
  size_t textLinesToCome = 0;  // lines a "#B" writes into its box
  size_t rawLinesToCome = 0;   // the choices of a "#QM,A"
  bool columnKnown = false;    // whether the text cursor's column is known here
  std::string questionName;    // of the last "#QM,A"

  bool has(std::string_view marker) const { return markers.find(marker) != markers.end(); }
  bool hasAfter(std::string_view marker, size_t line) const {
    const auto it = markers.find(marker);
    return it != markers.end() && it->second.back() > line;
  }
};

struct ChapterToCheck {
  std::string name;  // without extension, as the lesson names it
  std::string from;  // where it was named, for a problem
  size_t line = 0;
};

class LessonChecker {
 public:
  explicit LessonChecker(std::filesystem::path dir) : dir_(std::move(dir)) {}

  std::vector<LessonProblem> run(const std::filesystem::path& cnfPath);

 private:
  void report(std::string file, size_t line, std::string message) {
    problems_.push_back({std::move(file), line, std::move(message)});
  }
  // The file the player would open for NAME in the lesson's folder.
  std::optional<std::filesystem::path> find(std::string_view name) const {
    return resolveExisting(files_, (dir_ / std::string(name)).string());
  }
  std::optional<std::vector<uint8_t>> read(const std::filesystem::path& path) const {
    std::string error;
    return readKitInput(path.string(), error);
  }
  // The bytes of NAME, or a problem at FROM:LINE and nothing.
  std::optional<std::vector<uint8_t>> need(std::string_view name, const std::string& from,
                                           size_t line, std::string_view what) {
    const auto path = find(name);
    if (!path || std::filesystem::is_directory(*path)) {
      report(from, line, std::string(what) + " " + std::string(name) + " does not exist");
      return std::nullopt;
    }
    auto bytes = read(*path);
    if (!bytes) report(from, line, std::string(name) + " cannot be read");
    return bytes;
  }

  void checkPageFile(std::string_view name, PageFileKind kind);
  void checkScreenFile(std::string_view name);
  void checkChapter(const ChapterToCheck& chapter);
  void reportScrambleOffsets(const std::string& file, std::span<const uint8_t> bytes,
                             const RecoveredOffsets& found);
  void checkPageMedia(const std::string& file, const std::vector<uint8_t>& bytes,
                      const PageFile& pages);
  void checkCommand(ChapterScan& scan, size_t n, std::string_view line, const EngineState& sets);
  bool dryRun(std::string_view argument, const CommandEntry& entry);
  void checkBox(ChapterScan& scan, size_t n, std::string_view arg);
  void checkQuestion(ChapterScan& scan, size_t n, std::string_view arg);
  void checkVoice(const std::string& file, size_t line, std::string_view request);
  void checkText(const std::string& file, size_t n, std::string_view line);
  void checkTextWidth(const std::string& file, size_t n, std::string_view line);
  void queueChapter(std::string name, std::string from, size_t line) {
    if (!name.empty()) queue_.push_back({std::move(name), std::move(from), line});
  }

  std::filesystem::path dir_;
  std::string cnfName_;
  DosFiles files_;
  DryEngine dry_;
  const CommandTable& table_ = dry_.commands;
  Configuration config_;
  EngineState sets_;  // only its command-set flags are used
  std::optional<PageFile> hypertext_;
  std::optional<std::vector<ScreenFileEntry>> screens_;
  std::deque<ChapterToCheck> queue_;
  std::set<std::string> seen_;  // chapter names in capitals
  std::vector<LessonProblem> problems_;
};

std::vector<LessonProblem> LessonChecker::run(const std::filesystem::path& cnfPath) {
  cnfName_ = cnfPath.filename().string();
  const std::string& cnfName = cnfName_;
  const auto bytes = read(cnfPath);
  if (!bytes) {
    report(cnfName, 0, "cannot be read");
    return problems_;
  }
  const ConfigParse parse = parseConfiguration(*bytes);
  if (parse.status != ConfigStatus::Ok || !looksLikeConfiguration(*bytes)) {
    report(cnfName, 0, "not a lesson configuration the player accepts");
    return problems_;
  }
  config_ = parse.config;
  setCommandSetFlags(sets_, config_.formatByte.value_or(0));
  if (!config_.helpFileName.empty()) checkPageFile(config_.helpFileName, PageFileKind::Help);
  if (!config_.hypertextFileName.empty())
    checkPageFile(config_.hypertextFileName, PageFileKind::Hypertext);
  if (!config_.screenFileName.empty()) checkScreenFile(config_.screenFileName);
  queueChapter(config_.chapterFileName, cnfName, 0);
  while (!queue_.empty()) {
    const ChapterToCheck next = queue_.front();
    queue_.pop_front();
    if (seen_.insert(upper(next.name)).second) checkChapter(next);
  }
  return problems_;
}

void LessonChecker::checkPageFile(std::string_view name, PageFileKind kind) {
  const std::string file = std::string(name) + (kind == PageFileKind::Help ? ".hlp" : ".hyp");
  const auto bytes =
      need(file, cnfName_, 0, kind == PageFileKind::Help ? "the help file" : "the hypertext file");
  if (!bytes) return;
  PageFile pages;
  if (readPageFile(*bytes, kind, pages) != PageFileStatus::Ok) {
    report(file, 0, "damaged or not a page file the player reads");
    return;
  }
  checkPageMedia(file, *bytes, pages);
  if (kind == PageFileKind::Hypertext) hypertext_ = pages;
}

// A page of media strings plays them: the tunes they name must be there.
void LessonChecker::checkPageMedia(const std::string& file, const std::vector<uint8_t>& bytes,
                                   const PageFile& pages) {
  for (const PageIndexEntry& entry : pages.index) {
    const auto lines = unpackPage(packedPage(bytes, entry), pages.codeTable);
    const size_t shown = std::min<size_t>(entry.lineCount, lines.size());
    for (size_t k = 0; k < shown; ++k) {
      const auto media = pageMediaString(lines[k]);
      if (media && media->size() >= 2 && (*media)[1] == 'V') {
        checkVoice(file, 0, media->substr(2));
        continue;
      }
      if (!media || media->size() < 2 || (*media)[1] != 'P') continue;
      const std::string music = musicFileName(media->substr(2));
      if (!find(music))
        report(file, 0,
               "the page \"" + entry.title + "\" plays the music file \"" + music +
                   "\", which does not exist");
    }
  }
}

void LessonChecker::checkScreenFile(std::string_view name) {
  const std::string file = std::string(name) + ".SCR";
  const auto bytes = need(file, cnfName_, 0, "the screen file");
  if (!bytes) return;
  std::vector<ScreenFileEntry> entries;
  if (readScreenDirectory(*bytes, entries) != ScreenFileStatus::Ok) {
    report(file, 0, "damaged or not a screen file the player reads");
    return;
  }
  screens_ = entries;
}

// A scrambled chapter that our own offsets do not read as chapter text: the
// player then plays it with offsets it found, or with ours on text no
// chapter holds. Either is worth the author's look; the kit never writes one.
void LessonChecker::reportScrambleOffsets(const std::string& file, std::span<const uint8_t> bytes,
                                          const RecoveredOffsets& found) {
  const ScrambleOffsets ours = kDefaultScrambleOffsets;
  const auto stray = firstStrayByte(bytes, ours);
  if (!stray) return;
  const std::string where = "character " + std::to_string(stray->byte) + " in column " +
                            std::to_string(stray->column) + " is no chapter text with ";
  if (found.recovered) {
    report(file, stray->line,
           where + "the offsets " + offsetsText(ours) +
               ", so the player descrambles the chapter with " + offsetsText(found.offsets) +
               ", found from its bytes");
  } else {
    report(file, stray->line,
           where + "any offsets; the player descrambles the chapter with its own " +
               offsetsText(ours));
  }
}

void LessonChecker::checkChapter(const ChapterToCheck& chapter) {
  std::optional<std::filesystem::path> path;
  std::string file;
  for (const char* ext : {".bin", ".chp"}) {
    file = chapter.name + ext;
    if ((path = find(file))) break;
  }
  if (!path) {
    report(chapter.from, chapter.line,
           "the chapter " + chapter.name + " does not exist (" + chapter.name + ".chp)");
    return;
  }
  file = path->filename().string();
  const auto bytes = read(*path);
  if (!bytes) {
    report(file, 0, "cannot be read");
    return;
  }
  EngineState sets;
  sets.reducedCommands = sets_.reducedCommands;
  sets.extendedCommands = sets_.extendedCommands;
  sets.advancedCommands = sets_.advancedCommands;
  std::string text(bytes->begin(), bytes->end());
  switch (classifyChapterSignature(*bytes)) {
    case ChapterSignature::OldFormat:
      report(file, 0, "a chapter of an older structure, which the player refuses");
      return;
    case ChapterSignature::NewerScrambled:
      sets.extendedCommands = true;
      sets.advancedCommands = true;
      [[fallthrough]];
    case ChapterSignature::OlderScrambled: {
      const RecoveredOffsets found = recoverScrambleOffsets(*bytes);
      reportScrambleOffsets(file, *bytes, found);
      std::string error;
      const auto plain = descrambleChapter(*bytes, error, found.offsets);
      if (!plain) {
        report(file, 0, error);
        return;
      }
      text = *plain;
      break;
    }
    case ChapterSignature::Plain:
      break;
  }
  // A descrambled 0x1A is a character of its line: the end-of-file byte
  // counts in the file's own bytes alone.
  const auto lines = classifyChapterSignature(*bytes) == ChapterSignature::Plain
                         ? splitChapterLines(text)
                         : splitLines(text);
  ChapterScan scan;
  scan.file = file;
  // Markers are whole lines as the player reads them: cut to its line length.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].starts_with("@"))
      scan.markers[std::string(lines[i].substr(0, ChapterLines::kMaxLineChars))].push_back(i + 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t n = i + 1;
    if (line.size() > ChapterLines::kMaxLineChars) {
      report(file, n,
             "the line is " + std::to_string(line.size()) + " characters long; the player reads " +
                 std::to_string(ChapterLines::kMaxLineChars));
    }
    const std::string_view read = line.substr(0, ChapterLines::kMaxLineChars);
    // Lines a command reads for itself are no commands or markers.
    if (scan.rawLinesToCome > 0) {
      --scan.rawLinesToCome;
      continue;
    }
    if (scan.textLinesToCome > 0) {
      --scan.textLinesToCome;
      checkText(file, n, read);
      continue;
    }
    if (read.empty()) continue;
    switch (read.front()) {
      case '#':
        checkCommand(scan, n, read, sets);
        break;
      case '@':
        // A jump may arrive here from anywhere.
        scan.columnKnown = false;
        if (read.starts_with("@F")) queueChapter(baseName(read.substr(2), 30), file, n);
        break;
      case ';':
      case '&':
      case '%':
      case '{':
        break;
      default:
        checkText(file, n, read);
        if (scan.columnKnown) checkTextWidth(file, n, read);
        break;
    }
  }
}

// Runs the handler of ENTRY on ARGUMENT as the player would; false when it
// refused the arguments.
bool LessonChecker::dryRun(std::string_view argument, const CommandEntry& entry) {
  EngineState& s = dry_.state;
  s.currentLine = std::string(argument);
  s.stopChapter = false;
  entry.handler(dry_.ctx);
  return !s.stopChapter;
}

// A command, or a sub-command, that the command sets of the lesson (its
// configuration's FORMAT) do not enable.
std::string outsideCommandSet(const std::string& quotedCommand, uint8_t format) {
  return quotedCommand + " is not in this lesson's command set (format " + std::to_string(format) +
         "): the player ignores it";
}

// The sub-letters and letter arguments of "#LETTER" with the rows SUBS of its
// first sub-letter, taken from ARG as the handlers take them: the first one
// that the rows do not hold or that the command sets SETS do not enable (as
// the player's dispatch reads the rows' conditions), or nothing.
std::optional<std::string> subCommandProblem(char letter, std::span<const SubCommand> subs,
                                             std::string_view arg, const EngineState& sets,
                                             uint8_t format) {
  constexpr std::string_view kIgnored = ": the player ignores this line";
  EngineState taken;
  taken.currentLine = std::string(arg);
  std::string command = std::string("#") + letter;
  const auto quoted = [&] { return "\"" + command + "\""; };
  const auto front = [&] { return taken.currentLine.empty() ? '\0' : taken.currentLine.front(); };
  const SubCommand* at = nullptr;
  for (bool first = true; first || at->next; first = false) {
    const auto rows = first ? subs : at->next();
    const char sub = front();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const SubCommand& c) { return c.letter == sub; });
    if (found == rows.end()) {
      if (sub == '\0')
        return quoted() + (first ? " needs a sub-letter" : " needs a sub-letter after its comma") +
               std::string(kIgnored);
      return "unknown command \"" + command + (first ? "" : ",") + sub + "\"" +
             std::string(kIgnored);
    }
    command += first ? std::string{sub} : std::string(",") + sub;
    if (!commandEnabled(sets, found->condition)) return outsideCommandSet(quoted(), format);
    takeSubLetter(taken, false);
    at = &*found;
  }
  if (!at->letters) return std::nullopt;
  for (const LetterArgument& argument : at->letters()) {
    if (argument.afterNumber) {
      const size_t comma = taken.currentLine.find(',');
      if (comma == std::string::npos) return std::nullopt;
      taken.currentLine.erase(0, comma + 1);
      if (taken.currentLine.empty()) return std::nullopt;
    }
    const char c = front();
    if (c == '\0')
      return quoted() + " needs a " + std::string(argument.what) + " after its comma" +
             std::string(kIgnored);
    if (argument.letters.find(c) == std::string_view::npos)
      return quoted() + " has no " + std::string(argument.what) + " \"" + c + "\"" +
             std::string(kIgnored);
    command += std::string(",") + c;
    takeSubLetter(taken, false);
  }
  return std::nullopt;
}

void LessonChecker::checkCommand(ChapterScan& scan, size_t n, std::string_view line,
                                 const EngineState& sets) {
  const std::string& file = scan.file;
  if (line.size() < 2) return;
  // Commands that leave the text cursor where it was; after any other one
  // (a box, a question, a jump...) it is not known where text goes on.
  constexpr std::string_view kCursorKept = "DFNOPX";
  if (kCursorKept.find(line[1]) == std::string_view::npos) scan.columnKnown = false;
  const char letter = line[1];
  const std::string command = std::string("\"#") + letter + "\"";
  const CommandEntry* entry = findCommand(table_, letter);
  if (!entry) {
    report(file, n, "unknown command " + command + ": the player ignores this line");
    return;
  }
  const uint8_t format = config_.formatByte.value_or(0);
  if (!commandEnabled(sets, entry->condition)) {
    report(file, n, outsideCommandSet(command, format));
    return;
  }
  const std::string_view arg = line.substr(2);
  if (entry->subCommands) {
    if (const auto problem = subCommandProblem(letter, entry->subCommands(), arg, sets, format)) {
      report(file, n, *problem);
      return;
    }
  }
  if (kDrawingOnly.find(letter) != std::string_view::npos) {
    const EngineState& s = dry_.state;
    if (!dryRun(arg, *entry)) {
      report(file, n, "the player refuses the arguments of " + command + " and ends the chapter");
      return;
    }
    scan.columnKnown = true;
    if ((letter == 'C' || letter == 'R') && (s.cursorCol < 1 || s.cursorCol > kScreenCols ||
                                             s.cursorRow < 1 || s.cursorRow > kScreenRows)) {
      report(file, n,
             "the cursor goes outside the screen (column " + std::to_string(s.cursorCol) +
                 ", row " + std::to_string(s.cursorRow) + ")");
    }
    return;
  }
  const auto needMarker = [&](const std::string& marker) {
    if (!scan.has(marker)) report(file, n, "the marker " + marker + " is missing");
  };
  switch (letter) {
    case 'J': {
      const char sub = arg.empty() ? '\0' : arg[0];
      const std::string_view rest = afterComma(arg);
      if (sub == 'J') needMarker("@J" + std::string(rest));
      if (sub == 'P' && !rest.empty()) needMarker("@P" + std::string(rest));
      if (sub == 'E') needMarker("@P" + std::string(rest));
      if (sub == 'L' || sub == 'S') {
        const size_t comma = rest.find(',');
        if (comma == std::string_view::npos) {
          report(file, n, "\"#J" + std::string(1, sub) + "\" needs two arguments after the comma");
        } else {
          needMarker("@J" +
                     std::string(sub == 'L' ? rest.substr(0, comma) : rest.substr(comma + 1)));
          if (sub == 'L') needMarker("@J" + std::string(rest.substr(comma + 1)));
        }
      }
      if (sub == 'F') queueChapter(baseName(rest, 30), file, n);
      break;
    }
    case 'M': {
      const std::string menu = baseName(arg, kMenuChapterChars) + ".MNU";
      const auto bytes = need(menu, file, n, "the menu file");
      if (!bytes) break;
      const MenuParse parse = parseMenuFile(*bytes);
      if (parse.status != MenuStatus::Ok) {
        report(menu, 0, "damaged or not a menu file the player reads");
        break;
      }
      for (size_t k = 0; k < parse.menu.entryCount && k < kMaxMenuEntries; ++k)
        queueChapter(parse.menu.entries[k].chapterName, menu, 0);
      break;
    }
    case 'P':
      need(musicFileName(arg), file, n, "the music file");
      break;
    case 'V':
      checkVoice(file, n, arg);
      break;
    case 'B':
      checkBox(scan, n, arg);
      break;
    case 'Q':
      checkQuestion(scan, n, arg);
      break;
    case 'I': {
      const std::string include = baseName(arg, 8) + ".INC";
      const auto bytes = need(include, file, n, "the include file");
      if (bytes && parseIncludeFile(*bytes).status != IncludeStatus::Ok)
        report(include, 0, "damaged or not an include file the player reads");
      break;
    }
    case 'G': {
      const char sub = arg.empty() ? '\0' : arg[0];
      if (sub == 'A') need(std::string(afterComma(arg)), file, n, "the ANSI picture");
      if (sub == 'T' && screens_) {
        const std::string name = requestedScreenName(arg);
        const bool found = std::any_of(screens_->begin(), screens_->end(),
                                       [&](const auto& e) { return upper(e.name) == name; });
        if (!found) report(file, n, "the screen " + name + " is not in the screen file");
      }
      if (sub == 'T' && !screens_ && config_.screenFileName.empty())
        report(file, n, "\"#GT\" needs a screen file, and the configuration names none");
      break;
    }
    default:
      break;
  }
}

// A voice request plays nothing of a name none of whose recordings is there
// ("/M" plays the others).
void LessonChecker::checkVoice(const std::string& file, size_t line, std::string_view request) {
  const auto recordings = voiceRequestRecordings(request);
  const std::string outcome = recordings.size() > 1 ? "the player leaves it out of the sequence"
                                                    : "the player plays nothing";
  for (const VoiceRecordings& name : recordings) {
    const auto& candidates = name.files;
    if (candidates.empty() ||
        std::any_of(candidates.begin(), candidates.end(),
                    [&](const std::string& f) { return find(f).has_value(); }))
      continue;
    std::string names = candidates.front();
    for (size_t k = 1; k < candidates.size(); ++k)
      names += (k + 1 == candidates.size() ? " or " : ", ") + candidates[k];
    report(file, line, "no voice recording " + names + " is there: " + outcome);
  }
}

// "#BN", "#BS", "#BO": the lines the box holds follow the command.
void LessonChecker::checkBox(ChapterScan& scan, size_t n, std::string_view arg) {
  EngineState& s = dry_.state;
  s.currentLine = std::string(arg);
  s.stopChapter = false;
  const char sub = takeSubLetter(s, false);
  if (sub != 'N' && sub != 'S' && sub != 'O') return;
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t number = 0;
  bool ok = takePair(dry_.ctx, x1, y1) && takePair(dry_.ctx, x2, y2);
  for (int k = 0; ok && k < 4; ++k) ok = takeNumber(dry_.ctx, number);  // style .. line count
  if (!ok) {
    report(scan.file, n, "the player refuses the arguments of \"#B\" and ends the chapter");
    return;
  }
  scan.textLinesToCome = number;
}

// "#QM": the choices follow "#QM,A", and the markers it and "#QM,L" and
// "#QM,C" look for must be there; "#QT": the quiz or test file.
void LessonChecker::checkQuestion(ChapterScan& scan, size_t n, std::string_view arg) {
  EngineState& s = dry_.state;
  s.currentLine = std::string(arg);
  s.stopChapter = false;
  const char kind = takeSubLetter(s, false);
  const char sub = takeSubLetter(s, false);
  const auto needAfter = [&](const std::string& marker) {
    if (!scan.hasAfter(marker, n)) report(scan.file, n, "the marker " + marker + " is missing");
  };
  if (kind == 'M' && sub == 'A') {
    const size_t comma = s.currentLine.find(',');
    scan.questionName = s.currentLine.substr(0, std::min(comma, kQuestionNameChars));
    s.currentLine.erase(0, comma == std::string::npos ? comma : comma + 1);
    uint8_t choices = 0;
    if (!takeNumber(dry_.ctx, choices)) {
      report(scan.file, n, "the player refuses the arguments of \"#Q\" and ends the chapter");
      return;
    }
    if (choices == 0 || choices > 6) {
      report(scan.file, n, "\"#QM,A\" offers 1 to 6 choices, not " + std::to_string(choices));
      return;
    }
    for (int k = 1; k <= choices; ++k) needAfter("@" + std::to_string(k));
    scan.rawLinesToCome = choices;
  } else if (kind == 'M' && sub == 'L') {
    if (!scan.has("@Q" + scan.questionName))
      report(scan.file, n, "the marker @Q" + scan.questionName + " is missing");
  } else if (kind == 'M' && sub == 'C') {
    needAfter("@C" + scan.questionName);
  } else if (kind == 'T' && (sub == 'Q' || sub == 'T')) {
    const std::string name = lessonFileBaseName(s.currentLine) + (sub == 'Q' ? ".LNQ" : ".LNT");
    const auto bytes = need(name, scan.file, n, sub == 'Q' ? "the quiz file" : "the test file");
    if (!bytes) return;
    const bool fine = sub == 'Q' ? parseQuizFile(*bytes).status == QuizFileStatus::Ok
                                 : parseTestFile(*bytes).status == TestFileStatus::Ok;
    if (!fine) report(name, 0, "damaged or not a file the player reads");
  }
}

// A text line written where the cursor is, measured by writing it as the
// player does: what goes past the last column is not where the author meant.
void LessonChecker::checkTextWidth(const std::string& file, size_t n, std::string_view line) {
  EngineState& s = dry_.state;
  const uint8_t col = s.cursorCol;
  const uint8_t row = s.cursorRow;
  s.currentLine = std::string(line);
  s.stopChapter = false;
  s.hyperButtonCount = 0;
  writeTextLine(dry_.ctx);
  if (!s.stopChapter && s.textEndCol - 1 > kScreenCols)
    report(file, n,
           "the text runs to column " + std::to_string(s.textEndCol - 1) + ", past column " +
               std::to_string(kScreenCols));
  s.cursorCol = col;
  s.cursorRow = static_cast<uint8_t>(row + 1);
}

void LessonChecker::checkText(const std::string& file, size_t n, std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '|') {
      const size_t close = line.find('|', i + 1);
      if (close == std::string_view::npos || close - i - 1 > 30) {
        report(file, n, "a hypertext button without its closing \"|\" within 30 characters");
        return;
      }
      const std::string_view word = line.substr(i + 1, close - i - 1);
      if (!hypertext_) {
        report(file, n, "the button |" + std::string(word) + "| needs a hypertext file");
      } else if (findPageTitle(*hypertext_, word) < 0) {
        report(file, n, "the hypertext file has no page \"" + std::string(word) + "\"");
      }
      i = close;
      continue;
    }
    if (line[i] != '~') continue;
    if (i + 1 >= line.size()) {
      report(file, n, "a \"~\" at the end of the line");
      return;
    }
    const char code = line[++i];
    if (!isTildeCode(code)) {
      report(file, n,
             std::string("unknown code \"~") + code + "\": the player shows \"" + code + "\"");
    } else if (code == 'U') {
      if (i + 1 >= line.size() || line[i + 1] < '0' || line[i + 1] > '9')
        report(file, n, "\"~U\" needs the digit of a text variable");
      ++i;
    }
  }
}

}  // namespace

std::string problemText(const LessonProblem& problem) {
  if (problem.line == 0) return problem.file + ": " + problem.message;
  return problem.file + ":" + std::to_string(problem.line) + ": " + problem.message;
}

std::vector<LessonProblem> checkLesson(const std::filesystem::path& cnf) {
  std::filesystem::path config = cnf;
  std::error_code ec;
  if (std::filesystem::is_directory(cnf, ec)) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(cnf, ec))
      if (upper(entry.path().extension().string()) == ".CNF") found.push_back(entry.path());
    if (found.size() != 1)
      return {{cnf.string(), 0,
               found.empty() ? "holds no configuration (.CNF)"
                             : "holds several configurations: name the one to check"}};
    config = found.front();
  }
  return LessonChecker(config.parent_path()).run(config);
}

}  // namespace lp
