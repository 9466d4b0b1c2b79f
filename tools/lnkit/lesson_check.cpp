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
#include "common/numbers.h"
#include "engine/chapter_lines.h"
#include "engine/chapter_reader.h"
#include "engine/configuration.h"
#include "engine/engine_context.h"
#include "engine/hypertext/hypertext.h"
#include "engine/interpreter/arguments.h"
#include "engine/lesson_settings.h"
#include "engine/pages/nav_items.h"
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
#include "features/screen_shows/effect_pieces.h"
#include "media/music.h"
#include "media/voice_playback.h"
#include "media/voice_state.h"
#include "platform/files/dos_files.h"
#include "platform/front_end.h"
#include "platform/platform.h"
#include "platform/screen/screen_slots.h"
#include "platform/trace.h"
#include "tools/lnkit/chapter_text.h"
#include "tools/lnkit/chapter_writer.h"
#include "tools/lnkit/cnf_text.h"
#include "tools/lnkit/kit_files.h"
#include "tools/lnkit/text_form.h"
#include "tools/lnkit/lesson_formats.h"
#include "tools/lnkit/lesson_quiz_formats.h"
#include "tools/lnkit/menu_format.h"
#include "tools/lnkit/page_format.h"

namespace lp {

namespace {

// Changes a to z alone, whatever the locale, so names can be compared without regard to case;
// other bytes stay as they are.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The configurations (*.CNF, in any letter case) in DIR.
std::vector<std::filesystem::path> lessonConfigurations(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec))
    if (upper(entry.path().extension().string()) == ".CNF") found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

// The base name of a file argument: drive, folders and extension dropped.
std::string baseName(std::string_view argument, size_t maxChars) {
  // The folders go first, so that a dot in one of them is not taken for the extension:
  // "UNIT.1\INTRO" gives "INTRO". The length limit applies to what is left at the end.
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

// The comma-separated fields of ARG, as the argument routines take them.
std::vector<std::string_view> fieldsOf(std::string_view arg) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t comma = arg.find(',');
    fields.push_back(arg.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    arg.remove_prefix(comma + 1);
  }
}

// Which argument of COMMAND a handler refused, told from the text LEFT it
// left of ARG: the argument routines take the fields from the left, each
// with its comma, so the refused one is the first field reached that the
// player's number reader does not take, or one past them all, missing. The
// first LETTERS fields are sub-letters, not counted.
std::string refusedArgument(const std::string& command, std::string_view arg, std::string_view left,
                            size_t letters) {
  const size_t reached = arg.ends_with(left) ? arg.size() - left.size() : arg.size();
  const auto fields = fieldsOf(arg);
  constexpr std::string_view kEnds = ": the player ends the chapter";
  size_t start = 0;
  for (size_t k = 0; k < fields.size() && start <= reached; start += fields[k++].size() + 1) {
    if (k < letters) continue;
    const std::string place = command + ": argument " + std::to_string(k + 1 - letters);
    if (fields[k].empty()) return place + " is missing" + std::string(kEnds);
    if (!isNumberText(fields[k]))
      return place + ", \"" + std::string(fields[k]) + "\", is not a number" + std::string(kEnds);
  }
  return command + ": argument " + std::to_string(fields.size() + 1 - letters) + " is missing" +
         std::string(kEnds);
}

// The lowest and highest effect numbers for which PIECES, the player's own
// routine, gives anything to show.
template <class Pieces>
std::pair<int, int> effectRange(Pieces pieces) {
  int low = -1, high = -1;
  for (int effect = 0; effect <= 255; ++effect) {
    if (pieces(effect).empty()) continue;
    if (low < 0) low = effect;
    high = effect;
  }
  return {low, high};
}

// The commands whose handlers only read their arguments and draw on the
// screen: check runs them as the player does, on a screen nobody sees, to
// learn whether the player's own argument routines accept a line.
constexpr std::string_view kDrawingOnly = "CELRT";

// The configuration's format byte of the full command set, for a chapter
// checked without a configuration.
constexpr uint8_t kFullCommandSetFormat = 5;

// A front end with no outside world: a blocking wait is answered with Enter
// (a message box closes), a look whether input is waiting finds none, and
// the clock moves only to the deadlines it is given.
class DryFrontEnd : public FrontEnd {
 public:
  void present(const TextScreen&, const Cursor&) override {}
  std::optional<InputEvent> waitInput(std::optional<int64_t> deadlineMs) override {
    // A deadline already reached gives no event. A later one moves the clock to it and still gives
    // Enter, and without a deadline Enter comes at once, so a handler that waits here gets its
    // answer immediately.
    if (deadlineMs && *deadlineMs <= nowMs_) return std::nullopt;
    if (deadlineMs) nowMs_ = *deadlineMs;
    return InputEvent{InputEvent::Kind::Key, 13, 0, 0, MouseButton::Left};
  }
  int64_t nowMs() override { return nowMs_; }
  // The clock never goes back, even for a time already past.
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
  // Members are initialised in the order they are declared, so frontEnd and trace must stay above
  // this line, and ctx below everything it is built from. The checks set up state and read it back
  // directly, while the handlers reach the same records through ctx.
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
  size_t textLinesToCome = 0;           // lines a "#B" writes into its box
  size_t rawLinesToCome = 0;            // the choices of a "#QM,A"
  bool columnKnown = false;             // whether the text cursor's column is known here
  std::string questionName;             // of the last "#QM,A"
  std::vector<std::string_view> lines;  // the whole chapter, as the player reads it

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
  std::string where;  // what at FROM names it, when LINE cannot say ("entry 3: ")
};

class LessonChecker {
 public:
  explicit LessonChecker(std::filesystem::path dir) : dir_(std::move(dir)) {}

  std::vector<LessonProblem> run(const std::filesystem::path& cnfPath);
  std::vector<LessonProblem> runOne(const std::filesystem::path& path);
  const std::vector<std::string>& reached() const { return reached_; }

 private:
  void report(std::string file, size_t line, std::string message) {
    problems_.push_back({std::move(file), line, std::move(message)});
  }
  void warn(std::string file, size_t line, std::string message) {
    problems_.push_back({std::move(file), line, std::move(message), true});
  }
  bool readConfiguration(const std::filesystem::path& cnfPath);
  void checkMenu(const std::string& menu, const std::vector<uint8_t>& bytes);
  void checkChapterText(const std::string& file, const std::vector<uint8_t>& bytes);
  void checkSlotCommand(ChapterScan& scan, size_t n, std::string_view arg, const EngineState& sets);
  void checkBarLetters(ChapterScan& scan, size_t n, std::string_view arg);
  void checkAskAgain(ChapterScan& scan, size_t n);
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
  void checkPages(const std::string& file, PageFileKind kind);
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
  void queueChapter(std::string name, std::string from, size_t line, std::string where = {}) {
    if (!name.empty()) queue_.push_back({std::move(name), std::move(from), line, std::move(where)});
  }
  std::optional<std::filesystem::path> chapterPath(const std::string& name) const {
    for (const char* ext : {".bin", ".chp"})
      if (auto path = find(name + ext)) return path;
    return std::nullopt;
  }
  void reportMissingChapter(const ChapterToCheck& chapter) {
    report(chapter.from, chapter.line,
           chapter.where + "the chapter " + chapter.name + " does not exist (" + chapter.name +
               ".chp)");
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
  // False for a chapter checked without its configuration: what only the
  // configuration could tell (its hypertext and screen files) is not looked at.
  bool lessonKnown_ = true;
  std::vector<std::string> reached_;  // the chapters read, in order
};

// The configuration's settings and the files it names; false, with the
// problem, when it is none the player accepts.
bool LessonChecker::readConfiguration(const std::filesystem::path& cnfPath) {
  cnfName_ = cnfPath.filename().string();
  const auto bytes = read(cnfPath);
  if (!bytes) {
    report(cnfName_, 0, "cannot be read");
    return false;
  }
  const ConfigParse parse = parseConfiguration(*bytes);
  if (parse.status != ConfigStatus::Ok || !looksLikeConfiguration(*bytes)) {
    report(cnfName_, 0, "not a lesson configuration the player accepts");
    return false;
  }
  config_ = parse.config;
  setCommandSetFlags(sets_, config_.formatByte.value_or(0));
  if (!config_.helpFileName.empty()) checkPageFile(config_.helpFileName, PageFileKind::Help);
  if (!config_.hypertextFileName.empty())
    checkPageFile(config_.hypertextFileName, PageFileKind::Hypertext);
  if (!config_.screenFileName.empty()) checkScreenFile(config_.screenFileName);
  return true;
}

std::vector<LessonProblem> LessonChecker::run(const std::filesystem::path& cnfPath) {
  if (!readConfiguration(cnfPath)) return problems_;
  queueChapter(config_.chapterFileName, cnfName_, 0);
  while (!queue_.empty()) {
    const ChapterToCheck next = queue_.front();
    queue_.pop_front();
    if (seen_.insert(upper(next.name)).second) checkChapter(next);
  }
  return problems_;
}

void LessonChecker::checkPageFile(std::string_view name, PageFileKind kind) {
  checkPages(std::string(name) + (kind == PageFileKind::Help ? ".hlp" : ".hyp"), kind);
}

void LessonChecker::checkPages(const std::string& file, PageFileKind kind) {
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
    // Neither the line count in the index nor the unpacked lines can be trusted to be the smaller,
    // so the loop stops at whichever ends first.
    const size_t shown = std::min<size_t>(entry.lineCount, lines.size());
    for (size_t k = 0; k < shown; ++k) {
      const auto media = pageMediaString(lines[k]);
      // The second character tells the kind of media string, V for a voice request and P for
      // music, and the request starts at the third. The size test comes first because a shorter
      // string has no second character.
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
  const auto path = chapterPath(chapter.name);
  if (!path) {
    reportMissingChapter(chapter);
    return;
  }
  const std::string file = path->filename().string();
  const auto bytes = read(*path);
  if (!bytes) {
    report(file, 0, "cannot be read");
    return;
  }
  reached_.push_back(chapter.name);
  checkChapterText(file, *bytes);
}

void LessonChecker::checkChapterText(const std::string& file, const std::vector<uint8_t>& chapter) {
  const std::vector<uint8_t>* bytes = &chapter;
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
  ChapterScan scan;
  // A descrambled 0x1A is a character of its line: the end-of-file byte
  // counts in the file's own bytes alone.
  scan.lines = classifyChapterSignature(*bytes) == ChapterSignature::Plain ? splitChapterLines(text)
                                                                           : splitLines(text);
  const auto& lines = scan.lines;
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
  // The handler takes its arguments from currentLine and refuses them by setting stopChapter. The
  // flag is cleared first, because a refusal on an earlier line would otherwise count against this
  // one.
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
  // A scratch state of its own, so that taking letters off the line does not disturb the dry-run
  // engine.
  EngineState taken;
  taken.currentLine = std::string(arg);
  std::string command = std::string("#") + letter;
  const auto quoted = [&] { return "\"" + command + "\""; };
  const auto front = [&] { return taken.currentLine.empty() ? '\0' : taken.currentLine.front(); };
  const SubCommand* at = nullptr;
  // Each round takes one sub-letter. AT is still null in the first round, which uses SUBS; later
  // rounds ask the row just found for the rows that may follow it, and the loop ends at a row
  // without any. For "#QM,A", with rows for M and then A, COMMAND grows from "#Q" to "#QM" to
  // "#QM,A".
  for (bool first = true; first || at->next; first = false) {
    const auto rows = first ? subs : at->next();
    const char sub = front();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const SubCommand& c) { return c.letter == sub; });
    if (found == rows.end()) {
      // The null character stands for the end of the line. It gets a message of its own, as it
      // could not be shown as a letter.
      if (sub == '\0')
        return quoted() + (first ? " needs a sub-letter" : " needs a sub-letter after its comma") +
               std::string(kIgnored);
      return "unknown command \"" + command + (first ? "" : ",") + sub + "\"" +
             std::string(kIgnored);
    }
    command += first ? std::string{sub} : std::string(",") + sub;
    // Tested after COMMAND has grown, so the message names the sub-command that is not enabled and
    // not just its parent.
    if (!commandEnabled(sets, found->condition)) return outsideCommandSet(quoted(), format);
    takeSubLetter(taken, false);
    // AT is used after ROWS has gone, so the rows that next() gives must live on in a table and
    // not be built for the call.
    at = &*found;
  }
  if (!at->letters) return std::nullopt;
  for (const LetterArgument& argument : at->letters()) {
    // The letter stands behind a number, which is skipped with its comma: "5,R" leaves "R". Such a
    // letter may be left out, so a missing comma or nothing after it is no problem, while a letter
    // in the other position is required.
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
    // Letters already accepted join the command, so that a message about a later one shows where
    // it stands.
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
    const std::string name = std::string("#") + letter;
    if (!dryRun(arg, *entry)) {
      if (letter == 'C') {
        // "#Ccol,Rrow": the column is the text before the separator before "R".
        const size_t r = arg.find('R');
        const std::string_view column = arg.substr(0, r == 0 || r == arg.npos ? r : r - 1);
        const bool columnRefused = r == std::string_view::npos || !isNumberText(column);
        const std::string_view text = columnRefused ? column : arg.substr(r + 1);
        report(file, n,
               name + ": the " + (columnRefused ? "column" : "row") +
                   (text.empty() ? std::string(" is missing")
                                 : " \"" + std::string(text) + "\" is not a number") +
                   ": the player ends the chapter");
      } else {
        const size_t letters = entry->subCommands ? 1 : 0;
        report(file, n,
               refusedArgument(letters ? name + std::string(arg.substr(0, 1)) : name, arg,
                               s.currentLine, letters));
      }
      return;
    }
    scan.columnKnown = true;
    if (letter == 'C' || letter == 'R') {
      const auto outside = [&](std::string_view what, int value, int last) {
        if (value < 1)
          report(file, n,
                 name + ": " + std::string(what) + " " + std::to_string(value) + " is before 1");
        else if (value > last)
          report(file, n,
                 name + ": " + std::string(what) + " " + std::to_string(value) + " is past " +
                     std::to_string(last));
      };
      if (letter == 'C') outside("column", s.cursorCol, kScreenCols);
      outside("row", s.cursorRow, kScreenRows);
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
      if (const auto bytes = need(menu, file, n, "the menu file")) checkMenu(menu, *bytes);
      break;
    }
    case 'W':
      checkBarLetters(scan, n, arg);
      break;
    case 'S':
      checkSlotCommand(scan, n, arg, sets);
      break;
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
      if (sub == 'T' && !screens_ && config_.screenFileName.empty() && lessonKnown_)
        report(file, n, "\"#GT\" needs a screen file, and the configuration names none");
      break;
    }
    default:
      break;
  }
}

// The chapters of a menu: a missing one is reported at the line of the
// menu's text source beside it, when that source names the same chapter.
void LessonChecker::checkMenu(const std::string& menu, const std::vector<uint8_t>& bytes) {
  const MenuParse parse = parseMenuFile(bytes);
  if (parse.status != MenuStatus::Ok) {
    report(menu, 0, "damaged or not a menu file the player reads");
    return;
  }
  std::vector<std::string_view> source;
  std::string sourceText;
  std::string sourceName;
  if (const auto path = find(menu + ".txt")) {
    if (const auto text = read(*path)) {
      sourceText.assign(text->begin(), text->end());
      source = splitChapterLines(sourceText);
      sourceName = path->filename().string();
    }
  }
  for (size_t k = 0; k < parse.menu.entryCount && k < kMaxMenuEntries; ++k) {
    const std::string& name = parse.menu.entries[k].chapterName;
    const std::string key = "entry-" + std::to_string(k + 1) + "-chapter ";
    size_t line = 0;
    for (size_t i = 0; i < source.size() && line == 0; ++i) {
      if (!source[i].starts_with(key)) continue;
      std::string_view value = source[i].substr(key.size());
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      if (upper(value) == upper(name)) line = i + 1;
    }
    if (line != 0)
      queueChapter(name, sourceName, line);
    else
      queueChapter(name, menu, 0, "entry " + std::to_string(k + 1) + ": ");
  }
}

// "#W": letters the bar has no row for offer nothing.
void LessonChecker::checkBarLetters(ChapterScan& scan, size_t n, std::string_view arg) {
  for (const char c : arg) {
    if (c == ',' || c == ' ' || kLettersOf<kBarOptions>.find(c) != std::string_view::npos) continue;
    report(scan.file, n,
           std::string("\"#W\" has no bar letter \"") + c + "\" (the bar knows " +
               std::string(kLettersOf<kBarOptions>) + "): the player ignores it");
    return;
  }
}

// "#SK,M" and "#SK,P,M": an effect number the player has no effect for
// shows nothing at all.
void LessonChecker::checkSlotCommand(ChapterScan& scan, size_t n, std::string_view arg,
                                     const EngineState& sets) {
  const auto fields = fieldsOf(arg);
  // The scrolls, copies and slot shows only take numbers and draw: run as
  // the player runs them, they tell whether it takes their numbers. Virtual
  // Mode, which loads files and turns output away, is left out.
  const bool virtualMode =
      fields.size() >= 2 && fields[0] == "K" && (fields[1] == "V" || fields[1] == "N");
  if (!virtualMode) {
    EngineState& s = dry_.state;
    s.reducedCommands = sets.reducedCommands;
    s.extendedCommands = sets.extendedCommands;
    s.advancedCommands = sets.advancedCommands;
    const bool refused = !dryRun(arg, *findCommand(table_, 'S'));
    setActiveScreen(dry_.p.display, 0);
    s.virtualMode = false;
    if (refused) {
      size_t letters = 0;
      std::string name = "#S";
      while (letters < fields.size() && fields[letters].size() == 1 &&
             !isNumberText(fields[letters])) {
        name += (letters == 0 ? "" : ",") + std::string(fields[letters]);
        ++letters;
      }
      report(scan.file, n, refusedArgument(name, arg, s.currentLine, letters));
      return;
    }
  }
  const auto effectProblem = [&](const std::string& command, std::string_view number,
                                 std::pair<int, int> range) {
    if (!isNumberText(number)) return;
    const int effect = digitsToNumber(number) & 0xFF;
    if (effect >= range.first && effect <= range.second) return;
    report(scan.file, n,
           command + ": effect " + std::to_string(effect) + " is none of the effects " +
               std::to_string(range.first) + " to " + std::to_string(range.second) +
               ": the player shows nothing");
  };
  if (fields.size() >= 4 && fields[0] == "K" && fields[1] == "M" && sets.advancedCommands) {
    static const auto range = effectRange(screenEffectPieces);
    effectProblem("#SK,M", fields[3], range);
  }
  if (fields.size() >= 5 && fields[0] == "K" && fields[1] == "P" && fields[2] == "M") {
    static const auto range = effectRange([](int effect) {
      Random random;
      return regionEffectPieces(effect, Rect{1, 1, kScreenCols, kScreenRows}, 0, random);
    });
    effectProblem("#SK,P,M", fields[4], range);
  }
}

// "#QM,L" brings the question back from its "@Q" marker: what the answer
// wrote is still on the screen unless something erases it on the way.
void LessonChecker::checkAskAgain(ChapterScan& scan, size_t n) {
  const auto& lines = scan.lines;
  const auto isText = [](std::string_view line) {
    return !line.empty() && std::string_view("#@;&%{").find(line.front()) == std::string_view::npos;
  };
  const auto erases = [](std::string_view line) {
    return line.starts_with("#E") && !line.starts_with("#ET");
  };
  // The answer's own lines, back to its marker.
  bool wrote = false;
  for (size_t i = n - 1; i-- > 0 && !lines[i].starts_with("@");) {
    if (erases(lines[i])) break;
    wrote = wrote || isText(lines[i]) || lines[i].starts_with("#B");
  }
  if (!wrote) return;
  const std::string marker = "@Q" + scan.questionName;
  const size_t from = scan.markers.find(marker)->second.front();
  const std::string question = "#QM,A," + scan.questionName + ",";
  for (size_t i = from; i < lines.size() && !lines[i].starts_with(question); ++i)
    if (erases(lines[i])) return;
  warn(scan.file, n,
       "\"#QM,L\" asks again over the answer's text: nothing between " + marker +
           " and the question erases it");
}

// A voice request plays nothing of a name none of whose recordings is there
// ("/M" plays the others).
void LessonChecker::checkVoice(const std::string& file, size_t line, std::string_view request) {
  // One entry for each name in the request, each with the files that could hold its recording. A
  // single file that exists is enough for a name.
  const auto recordings = voiceRequestRecordings(request);
  const std::string outcome = recordings.size() > 1 ? "the player leaves it out of the sequence"
                                                    : "the player plays nothing";
  for (const VoiceRecordings& name : recordings) {
    const auto& candidates = name.files;
    if (candidates.empty() ||
        std::any_of(candidates.begin(), candidates.end(),
                    [&](const std::string& f) { return find(f).has_value(); }))
      continue;
    // Joins the names for the message: three candidates A, B and C read "A, B or C".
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
    report(scan.file, n, refusedArgument("#B" + std::string{sub}, arg, s.currentLine, 1));
    return;
  }
  scan.textLinesToCome = number;
  // The argument after the colours is the pop-up box's time; the other
  // boxes read it and do not wait.
  constexpr size_t kBoxFields = 11;  // the sub-letter, the corners, four numbers, the colours
  if (sub != 'O' && fieldsOf(arg).size() > kBoxFields)
    warn(scan.file, n,
         std::string("#B") + sub + ": argument " + std::to_string(kBoxFields) +
             " is a time, which only \"#BO\" waits: this box does not wait");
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
      const std::string_view number = fieldsOf(afterComma(afterComma(afterComma(arg))))[0];
      report(scan.file, n,
             "#QM,A: the number of choices " +
                 (number.empty() ? std::string("is missing")
                                 : "\"" + std::string(number) + "\" is not a number") +
                 ": the player ends the chapter");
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
    else
      checkAskAgain(scan, n);
  } else if (kind == 'Q' && (sub == 'C' || sub == 'K')) {
    // The line of right answers, then the blocks for a right and a wrong one;
    // without them the player reads on to the chapter's end for them.
    const std::string command = std::string("\"#QQ,") + sub + "\"";
    constexpr std::string_view kReadsOn = ": the player reads on to the end of the chapter";
    if (n >= scan.lines.size()) {
      report(scan.file, n,
             command + " needs a line of right answers after it" + std::string(kReadsOn));
      return;
    }
    scan.rawLinesToCome = 1;
    size_t at = n + 1;  // index of the line after the answers
    for (const std::string_view block : {"&1", "&2", "&3"}) {
      while (at < scan.lines.size() && scan.lines[at] != block) ++at;
      if (at == scan.lines.size()) {
        report(scan.file, n,
               command + " needs the blocks &1, &2 and &3 after its answer line; " +
                   std::string(block) + " is missing" + std::string(kReadsOn));
        return;
      }
    }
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
  // Saved because writing the line may move the cursor. Afterwards the column is put back and the
  // row goes down by one, so the next text line is measured from the same column.
  const uint8_t col = s.cursorCol;
  const uint8_t row = s.cursorRow;
  s.currentLine = std::string(line);
  s.stopChapter = false;
  // Buttons are counted anew for each line, so those of a long chapter do not add up in the shared
  // state.
  s.hyperButtonCount = 0;
  writeTextLine(dry_.ctx);
  // textEndCol is the column after the last one written: 81 means that the text ends in column 80.
  // A line the player's routine refused has no end to measure.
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
        if (lessonKnown_)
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

// One file on its own, with the configuration beside it when there is one.
std::vector<LessonProblem> LessonChecker::runOne(const std::filesystem::path& path) {
  const std::string file = path.filename().string();
  const auto bytes = read(path);
  if (!bytes) {
    report(file, 0, "cannot be read");
    return problems_;
  }
  const std::string ext = upper(path.extension().string());
  const LessonFormat* format =
      ext == ".CHP" || ext == ".BIN" ? formatToBuild(file, "") : formatOfFile(file, *bytes);
  if (!format) {
    report(file, 0, "not a lesson file kind lnkit knows");
    return problems_;
  }
  const auto configurations = lessonConfigurations(dir_);
  const auto beside = [&] {
    if (configurations.size() == 1 && readConfiguration(configurations.front())) return;
    config_.formatByte = kFullCommandSetFormat;
    setCommandSetFlags(sets_, kFullCommandSetFormat);
    lessonKnown_ = false;
  };
  if (format->name == kChapterKind) {
    beside();
    // What the configuration names was checked with it; this file is the one asked about.
    problems_.erase(std::remove_if(problems_.begin(), problems_.end(),
                                   [&](const LessonProblem& p) { return p.file != file; }),
                    problems_.end());
    checkChapterText(file, *bytes);
    // The chapters it leads to are looked for, not read.
    for (const ChapterToCheck& next : queue_)
      if (!chapterPath(next.name)) reportMissingChapter(next);
  } else if (format->name == kPageFileKind) {
    cnfName_ = file;
    PageFile pages;
    const bool help = readPageFile(*bytes, PageFileKind::Help, pages) == PageFileStatus::Ok;
    checkPages(file, help ? PageFileKind::Help : PageFileKind::Hypertext);
  } else if (format->name == kMenuKind) {
    checkMenu(file, *bytes);
    for (const ChapterToCheck& next : queue_)
      if (!chapterPath(next.name)) reportMissingChapter(next);
  } else if (format->name == kLessonQuizKind || format->name == kLessonTestKind) {
    const bool fine = format->name == kLessonQuizKind
                          ? parseQuizFile(*bytes).status == QuizFileStatus::Ok
                          : parseTestFile(*bytes).status == TestFileStatus::Ok;
    if (!fine) report(file, 0, "damaged or not a file the player reads");
  } else {
    std::string error;
    if (!format->dump(*bytes, error))
      report(file, 0, "damaged or not a file the player reads: " + error);
  }
  return problems_;
}

}  // namespace

std::string problemText(const LessonProblem& problem) {
  const std::string message = (problem.warning ? "warning: " : "") + problem.message;
  if (problem.line == 0) return problem.file + ": " + message;
  return problem.file + ":" + std::to_string(problem.line) + ": " + message;
}

size_t errorCount(const std::vector<LessonProblem>& problems) {
  return static_cast<size_t>(std::count_if(problems.begin(), problems.end(),
                                           [](const LessonProblem& p) { return !p.warning; }));
}

// The configuration CNF names, itself or the one in its folder; the problem
// when there is none or there are several.
std::optional<std::filesystem::path> lessonConfiguration(const std::filesystem::path& cnf,
                                                         std::vector<LessonProblem>& problems) {
  std::error_code ec;
  if (!std::filesystem::is_directory(cnf, ec)) return cnf;
  const std::vector<std::filesystem::path> found = lessonConfigurations(cnf);
  if (found.size() == 1) return found.front();
  problems.push_back({cnf.string(), 0,
                      found.empty() ? "holds no configuration (.CNF)"
                                    : "holds several configurations: name the one to check"});
  return std::nullopt;
}

std::vector<std::string> lessonChapters(const std::filesystem::path& cnf) {
  std::vector<LessonProblem> problems;
  const auto config = lessonConfiguration(cnf, problems);
  if (!config) return {};
  LessonChecker checker(config->parent_path());
  checker.run(*config);
  return checker.reached();
}

std::vector<LessonProblem> checkLesson(const std::filesystem::path& cnf) {
  std::vector<LessonProblem> problems;
  const auto config = lessonConfiguration(cnf, problems);
  if (!config) return problems;
  return LessonChecker(config->parent_path()).run(*config);
}

std::vector<LessonProblem> checkLessonFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return checkLesson(file);
  const std::string ext = upper(file.extension().string());
  if (ext == ".CNF") return checkLesson(file);
  if (ext != ".CHP" && ext != ".BIN") {
    std::string error;
    const auto bytes = readKitInput(file.string(), error);
    const LessonFormat* format = bytes ? formatOfFile(file.string(), *bytes) : nullptr;
    if (format && format->name == kCnfKind) return checkLesson(file);
  }
  return LessonChecker(file.parent_path()).runOne(file);
}

}  // namespace lp
