// lnkit, the authoring kit: shows lesson files as text and builds them back.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scramble_recovery.h"
#include "platform/headless/snapshot.h"
#include "platform/options.h"
#include "platform/render/png_file.h"
#include "platform/render/screen_image.h"
#include "tools/lnkit/chapter_writer.h"
#include "tools/lnkit/kit_files.h"
#include "tools/lnkit/language_doc.h"
#include "tools/lnkit/lesson_check.h"
#include "tools/lnkit/lesson_formats.h"
#include "tools/lnkit/lesson_pages.h"
#include "tools/lnkit/lesson_play.h"
#include "tools/lnkit/new_lesson.h"

namespace {

using Args = std::vector<std::string>;

int fail(const std::string& message) {
  std::cerr << "lnkit: " << message << "\n";
  return 1;
}

int usageError(const std::string& message) {
  std::cerr << "lnkit: " << message << "\n(lnkit --help shows the usage)\n";
  return 1;
}

// Standard output flushed; 0, or 1 when it could not all be written.
int finishOutput() {
  std::cout.flush();
  if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  std::cerr << "lnkit: cannot write standard output\n";
  return 1;
}

std::string_view asText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

int dump(const Args& a) {
  const std::string& path = a[0];
  std::string error;
  const auto bytes = lp::readKitInput(path, error);
  if (!bytes) return fail(error);
  const auto* format = lp::formatOfFile(path, *bytes);
  if (!format) return fail(path + ": not a lesson file kind lnkit knows");
  const auto text = format->dump(*bytes, error);
  if (!text) return fail(path + ": " + error);
  std::cout.write(text->data(), static_cast<std::streamsize>(text->size()));
  return finishOutput();
}

int build(const Args& a) {
  const std::string& sourcePath = a[0];
  const std::string& outPath = a[1];
  std::string error;
  const auto source = lp::readKitInput(sourcePath, error);
  if (!source) return fail(error);
  const auto text = asText(*source);
  const auto* format = lp::formatToBuild(outPath == "-" ? "" : outPath, text);
  if (!format)
    return fail("cannot tell what to build: " + outPath + " has no known extension and " +
                sourcePath + " does not begin with a \"; lnkit KIND\" line");
  const auto bytes = format->build(text, error);
  if (!bytes) return fail(sourcePath + ": " + error);
  return lp::writeKitOutput(outPath, *bytes, error) ? 0 : fail(error);
}

// The flags after IN OUT of scramble and descramble.
struct ScrambleFlags {
  bool older = false;
  bool guess = false;
  lp::ScrambleOffsets offsets = lp::kDefaultScrambleOffsets;
  bool offsetsGiven = false;
};

std::optional<ScrambleFlags> parseScrambleFlags(std::span<const std::string> words,
                                                bool forScramble) {
  ScrambleFlags flags;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "--older" && forScramble) {
      flags.older = true;
    } else if (words[i] == "--guess" && !forScramble) {
      flags.guess = true;
    } else if (words[i] == "--scramble-offsets" && i + 1 < words.size()) {
      const auto pair = lp::parseScrambleOffsets(words[++i]);
      if (!pair) return std::nullopt;
      flags.offsets = {pair->first, pair->second};
      flags.offsetsGiven = true;
    } else {
      return std::nullopt;
    }
  }
  if (flags.guess && flags.offsetsGiven) return std::nullopt;
  return flags;
}

int scramble(const Args& a) {
  const auto flags = parseScrambleFlags(std::span(a).subspan(2), true);
  if (!flags) return usageError("wrong arguments for scramble");
  const std::string& inPath = a[0];
  std::string error;
  const auto source = lp::readKitInput(inPath, error);
  if (!source) return fail(error);
  if (lp::scrambledFormOf(*source)) return fail(inPath + ": is scrambled already");
  const auto form = flags->older ? lp::ScrambleForm::Older : lp::ScrambleForm::Newer;
  const auto bytes = lp::scrambleChapterForPlayer(asText(*source), form, error, 1, flags->offsets);
  if (!bytes) return fail(inPath + ": " + error);
  return lp::writeKitOutput(a[1], *bytes, error) ? 0 : fail(error);
}

int descramble(const Args& a) {
  const auto flags = parseScrambleFlags(std::span(a).subspan(2), false);
  if (!flags) return usageError("wrong arguments for descramble");
  const std::string& inPath = a[0];
  std::string error;
  const auto source = lp::readKitInput(inPath, error);
  if (!source) return fail(error);
  lp::ScrambleOffsets offsets = flags->offsets;
  if (flags->guess) {
    const lp::RecoveredOffsets found = lp::recoverScrambleOffsets(*source);
    offsets = found.offsets;
    // On standard error when the text itself goes to standard output.
    std::ostream& note = a[1] == "-" ? std::cerr : std::cout;
    note << "offsets " << lp::offsetsText(offsets)
         << (found.recovered     ? ""
             : found.chapterText ? " (our own, which give chapter text)"
                                 : " (our own; no offsets give chapter text)")
         << "\n";
  }
  const auto text = lp::descrambleChapter(*source, error, offsets);
  if (!text) return fail(inPath + ": " + error);
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text->data()),
                                       text->size());
  return lp::writeKitOutput(a[1], bytes, error) ? 0 : fail(error);
}

int check(const Args& a) {
  const bool quiet = a.size() == 2 && a[1] == "--quiet";
  if (a.size() == 2 && !quiet) return usageError("wrong arguments for check");
  std::error_code ec;
  if (!std::filesystem::exists(a[0], ec)) return fail("cannot read " + a[0] + ": no such file");
  const auto problems = lp::checkLessonFile(a[0]);
  // As linters do: nothing at all for a clean lesson; the count after the
  // problems, or the count alone when quiet.
  if (!quiet) {
    for (const auto& problem : problems) std::cout << lp::problemText(problem) << "\n";
  }
  if (!problems.empty()) {
    std::cout << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
  }
  const int written = finishOutput();
  return lp::errorCount(problems) == 0 ? written : 1;
}

// WORD as the shell reads it back: as it is when nothing in it is special,
// else in single quotes; never taken for an option.
std::string shellWord(std::string word) {
  if (word.starts_with('-')) word = "./" + word;
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789_./+-:@%,=") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int newLesson(const Args& a) {
  std::string error;
  if (!lp::writeNewLesson(a[0], error)) return fail(error);
  // The chapters are looked up in the current folder: the command goes there first.
  std::cout << "A new lesson in " << a[0] << ". To play it from here:\n  cd " << shellWord(a[0])
            << " && lessonplay LESSON.CNF\n";
  return finishOutput();
}

// Pictures of a snapshot file's screens: OUT itself for one screen, OUT with
// -0001, -0002, ... before its extension for several.
int shot(const Args& a) {
  std::string error;
  const auto source = lp::readKitInput(a[0], error);
  if (!source) return fail(error);
  const std::string_view text(reinterpret_cast<const char*>(source->data()), source->size());
  const std::vector<lp::ScreenSnapshot> shots = lp::parseSnapshots(text, &error);
  if (!error.empty()) return fail(a[0] + ": " + error);
  if (shots.empty()) return fail(a[0] + ": no screen in the file");
  const std::string& out = a[1];
  const size_t dot = out.rfind('.');
  const size_t slash = out.rfind('/');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  for (size_t i = 0; i < shots.size(); ++i) {
    std::string path = out;
    if (shots.size() > 1) {
      char number[32];
      std::snprintf(number, sizeof number, "-%04zu", i + 1);
      path = hasExtension ? out.substr(0, dot) + number + out.substr(dot) : out + number;
    }
    const lp::RgbaImage image{lp::kImageWidth, lp::kImageHeight,
                              lp::renderScreen(shots[i].screen, shots[i].cursor)};
    if (!lp::writePng(path, image)) return fail("cannot write " + path);
  }
  return 0;
}

int pages(const Args& a) {
  std::error_code ec;
  if (!std::filesystem::exists(a[0], ec)) return fail("cannot read " + a[0] + ": no such file");
  const lp::LessonPages made = lp::pictureLessonPages(a[0], a[1]);
  if (!made.error.empty()) return fail(made.error);
  const size_t n = made.pictures.size();
  std::cout << n << (n == 1 ? " page" : " pages") << " pictured in " << a[1] << " (index.html)\n";
  return finishOutput();
}

int play(const Args& a) {
  lp::PlayRequest request;
  request.cnf = a[0];
  size_t i = 1;
  if (i < a.size() && !a[i].starts_with("-")) request.start = a[i++];
  for (; i < a.size(); ++i) {
    if (a[i] == "--watch") {
      request.watch = true;
    } else if (a[i] == "--window") {
      request.playerOptions.push_back(a[i]);
    } else if (a[i] == "--") {
      request.playerOptions.insert(request.playerOptions.end(),
                                   a.begin() + static_cast<long>(i) + 1, a.end());
      break;
    } else {
      return usageError("wrong arguments for play: \"" + a[i] + "\"");
    }
  }
  std::error_code ec;
  if (!std::filesystem::exists(request.cnf, ec))
    return fail("cannot read " + a[0] + ": no such file");
  std::string error;
  const int exitCode = lp::playLesson(request, error);
  if (!error.empty()) return fail(error);
  return exitCode;
}

int help(const Args& a);

struct KitCommand {
  std::string_view name;
  std::string_view arguments;
  std::string_view summary;
  std::string_view details;  // for "lnkit help COMMAND"
  size_t minArgs;
  size_t maxArgs;
  int (*run)(const Args&);
};

// One row per command: the usage text, "help COMMAND" and the argument
// counts all come from here.
constexpr KitCommand kCommands[] = {
    {"dump", "FILE", "show a lesson file as text on standard output",
     "FILE is any lesson file; its content, or else its extension, says which kind.\n"
     "\"-\" reads it from standard input.\n",
     1, 1, dump},
    {"build", "SOURCE OUT", "make a lesson file from its text form",
     "OUT's extension, or else the text's first line (\"; lnkit KIND ...\", as dump\n"
     "writes it), decides what build makes. \"-\" as SOURCE reads standard input,\n"
     "\"-\" as OUT writes standard output (the kind then comes from the first line).\n",
     2, 2, build},
    {"scramble", "IN OUT [--older] [--scramble-offsets ODD,EVEN]",
     "scramble a plain chapter (newer form by default)",
     "IN is a plain chapter script; OUT gets it scrambled as the player reads it,\n"
     "in the newer form unless --older is given, with the offsets 1 and 2 unless\n"
     "--scramble-offsets gives others. \"-\" stands for standard input or output.\n"
     "A text the player would descramble with other offsets is refused: with 1,2\n"
     "a control byte other than the tab, or a pair that 1,2 read as chapter text.\n",
     2, 5, scramble},
    {"descramble", "IN OUT [--guess | --scramble-offsets ODD,EVEN]",
     "turn a scrambled chapter back into plain text",
     "--guess finds the offsets from the file and prints them; --scramble-offsets\n"
     "gives them. \"-\" stands for standard input or output.\n",
     2, 4, descramble},
    {"check", "TUT.CNF|FOLDER|FILE [--quiet]", "check a lesson, or one of its files, unplayed",
     "Reads the configuration (or the one .CNF in FOLDER), every chapter it reaches\n"
     "(the first, the menu's chapters, \"#JF\" and \"@F\" follow-ons) and every file\n"
     "they name, and prints each problem as FILE:LINE: message: a command the\n"
     "player would ignore or whose arguments it refuses (which argument, and why),\n"
     "an unknown \"~\" code, bar letter or effect number, a jump, marker or \"#QM\"\n"
     "answer without its label, a \"#QQ,C\" or \"#QQ,K\" without its answer line and\n"
     "blocks, a file, screen or hypertext page that does not exist, a tune or\n"
     "voice recording (of a chapter or a help page) that is not there, a damaged\n"
     "file, text that runs past column 80, a line longer than the player reads.\n"
     "A menu entry's missing chapter is given at its line of the menu's text\n"
     "source beside it (MENU.MNU.txt), when there is one. What is legal but likely\n"
     "a mistake (\"#QM,L\" asking again over the answer's text) is a \"warning:\".\n"
     "FILE, a chapter, help, hypertext, menu, quiz or test file, is checked on its\n"
     "own; a chapter with the command set and files of the configuration beside\n"
     "it, or the full command set without one. Nothing is played. Exit code 1\n"
     "when there is any error (warnings do not count), 0 otherwise. A lesson\n"
     "without problems prints nothing; --quiet prints only the count.\n",
     1, 2, check},
    {"new", "DIR", "start a new lesson in the folder DIR",
     "Writes a small working lesson into DIR, a new or empty folder: LESSON.CNF,\n"
     "its first chapter INTRO.chp with the chapter menu MENU.MNU, two chapters\n"
     "(PART1.chp, PART2.chp) and the help file HELP.hlp. Chapters are plain text;\n"
     "the other files are built from their commented sources beside them\n"
     "(LESSON.CNF.txt and so on), to be edited and built again with lnkit build.\n",
     1, 1, newLesson},
    {"shot", "SNAPSHOT.txt OUT.png", "pictures of the screens of a snapshot file",
     "SNAPSHOT.txt is a dump file of a headless run (--dump); each screen in it is\n"
     "drawn as a VGA text screen shows it, 720x400, into OUT.png (several screens:\n"
     "OUT-0001.png, OUT-0002.png, ...). \"-\" as SNAPSHOT.txt reads standard input.\n",
     2, 2, shot},
    {"pages", "TUT.CNF|FOLDER OUT", "pictures of every page of a lesson, and an index",
     "Plays every chapter the lesson reaches (as check finds them) from its start,\n"
     "headless: Next at each page end, Enter at every other wait (the first choice\n"
     "of a question, the first menu entry; a letter first where an answer is asked\n"
     "for). Each page end becomes OUT/NNNN.png, 720x400, and OUT/index.html shows\n"
     "them all with their chapter and page. A chapter's play stops at a page\n"
     "already shown. It never waits for a person and never runs a program (as\n"
     "lessonplay --no-programs). The closing line gives the number of pages.\n",
     2, 2, pages},
    {"play", "DIR|TUT.CNF [CHAPTER[:PAGE]] [--window] [--watch] [-- OPTIONS]",
     "build what is stale and play; --watch: replay",
     "Builds every text source NAME.txt in the lesson's folder that is newer than\n"
     "NAME (or whose NAME is missing), then plays the lesson with lessonplay, in\n"
     "the terminal or with --window in a window, from CHAPTER (and PAGE) when given.\n"
     "A source that does not build is named and nothing is played. With --watch it\n"
     "waits for the kernel to report a source written (a text source, a chapter,\n"
     "a tune, a picture), builds again and reopens the lesson at the chapter and\n"
     "page it was at; a source that does not build is named in the terminal and in\n"
     "a message on the player's screen, and the old build plays on. It ends when\n"
     "the player does. OPTIONS after \"--\" go to lessonplay as they are.\n",
     1, 64, play},
    {"help", "[COMMAND|FORMAT|TOPIC]", "this text, or more about a command, form or topic",
     "lnkit help COMMAND shows one command; lnkit help FORMAT the text form of one\n"
     "kind of file (the kinds are listed by lnkit --help); lnkit help TOPIC the part\n"
     "of the lesson language's reference about one chapter command ('#QM', or QM),\n"
     "the markers ('@'), the \"~\" codes ('~') or a whole lesson (lesson);\n"
     "lnkit help topics lists them all.\n",
     0, 1, help},
};

const KitCommand* findKitCommand(std::string_view name) {
  for (const KitCommand& c : kCommands)
    if (c.name == name) return &c;
  return nullptr;
}

// One line of the usage: the call, and its summary in a column of its own
// (below a call too long for it), every line within 80 columns.
void printUsageLine(const std::string& call, std::string_view summary) {
  constexpr int kCallWidth = 27;
  if (call.size() > kCallWidth)
    std::printf("  %s\n%*s", call.c_str(), kCallWidth + 3, "");
  else
    std::printf("  %-*s ", kCallWidth, call.c_str());
  std::printf("%.*s\n", static_cast<int>(summary.size()), summary.data());
}

void printUsage() {
  std::cout << "usage:\n";
  std::cout.flush();
  for (const KitCommand& c : kCommands)
    printUsageLine("lnkit " + std::string(c.name) + " " + std::string(c.arguments), c.summary);
  printUsageLine("lnkit --help", "this text");
  printUsageLine("lnkit --version", "the version of lnkit");
  std::cout << "\n"
               "\"-\" as a file name stands for standard input or standard output.\n"
               "Text is kept as code page 437 bytes.\n"
               "\n"
               "Formats (lnkit help FORMAT describes one):\n";
  std::cout.flush();
  for (const auto& format : lp::lessonFormats())
    std::cout << "  " << format.name << ": " << format.description << "\n";
}

int help(const Args& a) {
  if (a.empty()) {
    printUsage();
    return finishOutput();
  }
  if (const KitCommand* c = findKitCommand(a[0])) {
    std::cout << "usage: lnkit " << c->name << " " << c->arguments << "\n"
              << c->summary << ".\n\n"
              << c->details;
    return finishOutput();
  }
  for (const auto& format : lp::lessonFormats()) {
    if (format.name != a[0]) continue;
    std::cout << format.name << ": " << format.description << "\n";
    if (const auto section = lp::textFormSection(format.name)) std::cout << "\n" << *section;
    return finishOutput();
  }
  if (const auto section = lp::helpSection(a[0])) {
    std::cout << *section;
    return finishOutput();
  }
  // The topics, for "topics" and after one the reference does not have.
  std::string topics;
  size_t column = 0;
  std::vector<std::string> names = lp::helpTopics();
  for (const auto& format : lp::lessonFormats()) names.emplace_back(format.name);
  for (const std::string& name : names) {
    if (column + name.size() + 1 > 78) {
      topics += "\n";
      column = 0;
    }
    topics += " " + name;
    column += name.size() + 1;
  }
  if (a[0] == "topics") {
    std::cout << "Topics of lnkit help TOPIC (commands, markers, codes, text forms):\n"
              << topics << "\n";
    return finishOutput();
  }
  std::cerr << "lnkit: no command, format or topic named \"" << a[0] << "\"; the topics are:\n"
            << topics << "\n";
  return 1;
}

int run(const Args& args) {
  if (args.empty()) return usageError("no command given");
  const std::string& command = args[0];
  const Args rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "--version") {
    if (!rest.empty()) return usageError(command + " takes no arguments");
    if (command == "--version") {
      std::cout << "lnkit " << LP_VERSION << "\n";
      return finishOutput();
    }
    printUsage();
    return finishOutput();
  }
  const KitCommand* c = findKitCommand(command);
  if (!c) return usageError("unknown command \"" + command + "\"");
  if (rest.size() < c->minArgs || rest.size() > c->maxArgs)
    return usageError("wrong arguments for " + command + ": lnkit " + std::string(c->name) + " " +
                      std::string(c->arguments));
  return c->run(rest);
}

}  // namespace

int main(int argc, char** argv) {
  // Nothing the kit reads should end it with an exception; this is the last
  // guard, so that even an unforeseen one gives a line and exit code 1.
  try {
    return run(Args(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    return fail(std::string("internal error: ") + e.what());
  }
}
