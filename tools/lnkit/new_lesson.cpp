// lnkit new: the starter lesson's sources, and their building.
#include "tools/lnkit/new_lesson.h"

#include <span>
#include <string_view>
#include <vector>

#include "tools/lnkit/kit_files.h"
#include "tools/lnkit/lesson_formats.h"

namespace lp {

namespace {

// Writes a small working lesson into a new or empty folder from texts held in the program. Each
// StarterFile is either a chapter, written as it is but with DOS line ends, or a built file, whose
// text goes to NAME.txt and is then turned into NAME by the format that formatToBuild picks.
// writeNewLesson goes through the table in order and stops at the first failure, with the reason
// in ERROR.
struct StarterFile {
  std::string_view name;  // the file the player reads
  bool built;             // made by "lnkit build" from NAME.txt
  std::string_view text;  // lines ended by LF; chapters get CR LF
};

// The files refer to each other by name: the configuration names INTRO and HELP, INTRO loads the
// menu with "#MMENU", and the menu's entries name PART1 and PART2. A file renamed here must be
// renamed in those texts and in their comments too. The menu text gives no colours and no
// "entries" line, so buildMenuText fills in the colours of kitDefaults and a count of 2.
constexpr StarterFile kStarterFiles[] = {
    {"LESSON.CNF", true,
     "; lnkit cnf\n"
     "; The lesson's configuration, the file lessonplay opens:\n"
     ";   lessonplay LESSON.CNF\n"
     "; After an edit: lnkit build LESSON.CNF.txt LESSON.CNF\n"
     "; Text white (15) on blue (1), highlights yellow (14) on red (4); the first\n"
     "; chapter is INTRO.chp, the bar's Help item lists the topics of HELP.hlp;\n"
     "; format 5 is the full command set.\n"
     "normal-colours 15 1\n"
     "highlight-colours 14 4\n"
     "chapter INTRO\n"
     "help HELP\n"
     "format 5\n"},
    {"INTRO.chp", false,
     "; The first chapter. Lines beginning with \";\" are comments, \"#\" lines\n"
     "; are commands, \"%\" marks the start of a page (Back goes there), and any\n"
     "; other line is text, written at the text cursor. lnkit help, and the\n"
     "; reference of the lesson language, list every command and \"~\" code.\n"
     ";\n"
     "; Page 1: the whole screen cleared white on blue, a title, some text.\n"
     "#EF,15,1\n"
     "#TMy first lesson\n"
     "#C5,R6\n"
     "Welcome. This lesson was made by lnkit new: a first chapter, a menu\n"
     "of two chapters and a help file.\n"
     "#C5,R9\n"
     "~Y~IYellow words~E stand out, and ~Hhighlights~E take the lesson's colours.\n"
     "#C5,R11\n"
     "Edit the .chp files and the .txt sources; build a source again with\n"
     "lnkit build NAME.EXT.txt NAME.EXT, and let lnkit check LESSON.CNF\n"
     "look for mistakes before anyone plays the lesson.\n"
     "#LC,1,80,22,~Y~IPress N or Enter for the menu~E\n"
     "; The bar at the end of the page; the letters after \"#W\" offer more of\n"
     "; its items: H the help topics, P Back to the page before.\n"
     "#WH\n"
     "%\n"
     ";\n"
     "; The chapter menu, MENU.MNU: the chapter ends here, and the line after\n"
     "; \"#M\" runs when the learner leaves the menu.\n"
     "#MMENU\n"
     "#NC\n"
     "#X\n"},
    {"MENU.MNU", true,
     "; lnkit mnu\n"
     "; The chapter menu the first chapter loads with \"#MMENU\". Each entry is a\n"
     "; text and the chapter it runs; add entry-3-text and entry-3-chapter for a\n"
     "; third. After an edit: lnkit build MENU.MNU.txt MENU.MNU\n"
     "title \"My first lesson\"\n"
     "heading-1 \"Choose a chapter\"\n"
     "exit \"Leave the lesson\"\n"
     "entry-1-text \"The first part\"\n"
     "entry-1-chapter \"PART1\"\n"
     "entry-2-text \"The second part\"\n"
     "entry-2-chapter \"PART2\"\n"},
    {"PART1.chp", false,
     "; A chapter of the menu: two pages, then back to the menu.\n"
     "#EF,15,1\n"
     "#TThe first part\n"
     "#C5,R6\n"
     "This is the first page of the first part.\n"
     "#C5,R8\n"
     "Press H for the help topics, N or Enter to go on.\n"
     "#WH\n"
     "%\n"
     "#EW\n"
     "#C5,R6\n"
     "~W~IThe second page.~E \"#EW\" cleared the screen below the title.\n"
     "#C5,R8\n"
     "What is your name?\n"
     "#C5,R10\n"
     "Name:\n"
     "#C11,R10\n"
     "; The answer is kept in text variable 1 and shown with ~U1.\n"
     "#Y1\n"
     "#C5,R12\n"
     "Thank you, ~U1. B goes back to the page before.\n"
     "#WPH\n"},
    {"PART2.chp", false,
     "; The second chapter of the menu: a box, a pop-up box and a pause.\n"
     "#EF,15,1\n"
     "#TThe second part\n"
     "; A box: left column, top row, right column, bottom row, the frame (2 is\n"
     "; double), 0 plain (1 grows from its centre), 1 its lines centred, the\n"
     "; number of lines and its colours. The lines that follow go inside it,\n"
     "; and the box stays on the page.\n"
     "#BN,10,5,70,8,2,0,1,2,14,1\n"
     "Text inside a box drawn by \"#BN\",\n"
     "its two lines centred.\n"
     "; A pop-up box takes one more argument: how long it stays, in tenths of\n"
     "; a second (a key closes it sooner). It then goes, and the page under it\n"
     "; comes back.\n"
     "#BO,20,11,60,14,1,0,1,2,0,7,20\n"
     "A pop-up box drawn by \"#BO\"\n"
     "goes after two seconds.\n"
     "#C10,R12\n"
     "This line came after the pop-up box had gone.\n"
     "; A pause of a second (\"#D0\" waits for a key).\n"
     "#D1\n"
     "#C5,R14\n"
     "That is all. Press N or Enter to go back to the menu.\n"
     "#WH\n"},
    {"HELP.hlp", true,
     "; lnkit page-file\n"
     "; The help file: the bar's Help item lists these topics. Each page is a\n"
     "; title and its lines after \"|\"; \"- -\" lets lnkit count them.\n"
     "; After an edit: lnkit build HELP.hlp.txt HELP.hlp\n"
     "colours 15 3\n"
     "page - - Moving through the pages\n"
     "|Next (N or Enter) goes on to the next page.\n"
     "|Back (B) goes back to the page before.\n"
     "|Quit (Q) leaves the chapter for the menu.\n"
     "page - - About this lesson\n"
     "|It was made by lnkit new, to be changed\n"
     "|into a lesson of your own.\n"},
};

// A view, not a copy: the text must live until the bytes have been used.
std::span<const uint8_t> asBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Chapters are DOS text: CR LF line ends.
std::string dosLines(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Expects texts with bare LF, as the table has them; a CR already there would be doubled.
    // "#NC" and its LF, four bytes, become five.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

// Files written before a failure stay in the folder, and a second run there is then refused
// because the folder is no longer empty.
bool writeNewLesson(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  // An existing empty folder is accepted; a plain file of that name is refused. A folder that
  // cannot be read is refused as well, since is_empty answers false on an error.
  if (std::filesystem::exists(dir, ec) &&
      (!std::filesystem::is_directory(dir, ec) || !std::filesystem::is_empty(dir, ec))) {
    error = dir.string() + " is there already and holds files; lnkit new wants a new folder";
    return false;
  }
  // Makes missing parent folders too, and does not fail on a folder that is there already.
  std::filesystem::create_directories(dir, ec);
  // The error code is tested and not the returned value, which is also false when the folder
  // existed before.
  if (ec) {
    error = "cannot make the folder " + dir.string() + ": " + ec.message();
    return false;
  }
  for (const StarterFile& file : kStarterFiles) {
    const std::string path = (dir / std::string(file.name)).string();
    if (!file.built) {
      // The converted text is a temporary that lives until this whole condition has been
      // evaluated, so the view of it holds during the write.
      if (!writeKitOutput(path, asBytes(dosLines(file.text)), error)) return false;
      continue;
    }
    // The source is written before it is built, so it stays in the folder to be looked at when the
    // build fails. It keeps its LF line ends.
    if (!writeKitOutput(path + ".txt", asBytes(file.text), error)) return false;
    // The format is chosen from the name of the file to be made, without ".txt", together with the
    // text.
    const LessonFormat* format = formatToBuild(path, file.text);
    // Built from the text in memory, not read back from the file just written.
    auto bytes = format ? format->build(file.text, error) : std::nullopt;
    if (!bytes) {
      // The build's message tells what is wrong with a line; the source's path is put before it so
      // that the user knows which file is meant.
      error = path + ".txt: " + error;
      return false;
    }
    // Written after its source, so the built file is not the older of the two, which is what
    // buildStaleSources goes by.
    if (!writeKitOutput(path, *bytes, error)) return false;
  }
  return true;
}

}  // namespace lp
