// The lesson language's reference: every example in it, taken from the
// document built into the kit, passes lnkit check and plays; the topics of
// lnkit help come from the same document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scenario.h"
#include "tools/lnkit/language_doc.h"
#include "tools/lnkit/lesson_check.h"
#include "tools/lnkit/lesson_formats.h"
#include "tools/lnkit/lesson_pages.h"

namespace lp {
namespace {

// Puts a CR before each LF and copies other characters as they are, so "a\nb" becomes "a\r\nb".
// The text must come with bare LF ends, since a CR already in it would be kept and get a second
// one beside it. A last line without a line break gets none.
std::string dosLines(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Picks the format from the name and the text's header, builds the bytes and stores them in the
// folder under that name. An ASSERT here leaves this helper alone: the caller goes on without the
// file, with the failure already recorded.
void build(const test::TempDir& dir, const std::string& name, const std::string& text) {
  std::string error;
  const LessonFormat* format = formatToBuild(name, text);
  ASSERT_NE(format, nullptr) << name;
  const auto bytes = format->build(text, error);
  ASSERT_TRUE(bytes) << name << ": " << error;
  dir.write(name, *bytes);
}

// The lesson an example of a chapter alone is played in: the full command
// set, a help file, a hypertext file and a screen file.
void writeBaseLesson(const test::TempDir& dir) {
  // The configuration gives its files by bare names, so the files built below must be called HELP,
  // WORDS and PICS. INTRO is not written here: the test adds INTRO.chp from an example that has no
  // file name of its own.
  build(dir, "TUT.CNF",
        "; lnkit cnf\nnormal-colours 15 1\nhighlight-colours 14 4\nchapter INTRO\nhelp HELP\n"
        "hypertext WORDS\nscreen PICS\nformat 5\n");
  build(dir, "HELP.hlp", "; lnkit page-file\npage - - Help\n|Help.\n");
  build(dir, "WORDS.hyp", "; lnkit page-file\npage - - Modem\n|A modem.\n");
  // A screen in text form is 25 rows of 80 characters, then 25 rows of attributes. An attribute
  // row has 160 digits, two for each of the 80 places. The spaces are written out in full, so
  // every row has its whole width.
  std::string screen = "; lnkit screen-file\nname Title\nscreen\n";
  for (int r = 0; r < 25; ++r) screen += std::string(80, ' ') + "\n";
  screen += "attributes\n";
  for (int r = 0; r < 25; ++r) screen += std::string(160, '1') + "\n";
  build(dir, "PICS.SCR", screen + "end\n");
}

// The examples of each section, as the lessons they make.
std::map<std::string, std::vector<DocExample>> lessonsOfTheReference() {
  // Examples with the same section heading are gathered into one lesson, in the order docExamples
  // gives them. The map itself is walked in the order of the headings' text, which doesn't matter
  // because each lesson gets its own folder.
  std::map<std::string, std::vector<DocExample>> out;
  for (const DocExample& e : docExamples()) out[e.section].push_back(e);
  return out;
}

TEST(ReferenceExamples, EachPassesCheckAndPlaysToItsPages) {
  const auto lessons = lessonsOfTheReference();
  // The sections the reference promises examples for.
  for (const char* section : {"#A: pictures and big letters",
                              "#C: where the text goes, with #R and #O",
                              "#D: a pause",
                              "#E: erasing",
                              "#ET: the side tool bar",
                              "#F: the command of the Utilities item",
                              "#G: a stored screen",
                              "#H: lines, arrows and highlights",
                              "#I: include settings",
                              "#J: jumps to labels",
                              "#JP: return markers and Back (#JE)",
                              "#JS: coming back where the learner left (#JX, #JZ)",
                              "#JF: going on in another file (@F)",
                              "#JC: a typed answer that jumps (#JK)",
                              "#JB: boxes to pick",
                              "#JM: a jump menu",
                              "#L: a line of text",
                              "#M: the menu of chapters",
                              "#N: a sound",
                              "#P: a tune",
                              "#QQ,B: a question in a box",
                              "#QQ,C: a typed answer",
                              "#QM: a multiple choice",
                              "#QQ,R: the robot asks",
                              "#QQ,F: a word letter by letter",
                              "#QT: a quiz or a test file",
                              "#QR: notes files and the printer",
                              "#SK: screens kept in slots, and effects",
                              "#SS: scrolling a part of the screen",
                              "#SP: copying a part of the screen",
                              "#T: the title",
                              "#U: running a program (#Z)",
                              "#V: a voice",
                              "#W: the end of a page",
                              "#X: ending early",
                              "#Y: a word the learner types",
                              "A whole lesson"})
    EXPECT_TRUE(lessons.count(section)) << section;
  // This loop goes over the sections the document has, so a section lost from it would simply not
  // be played. The list above is what makes such a loss fail.
  for (const auto& [section, examples] : lessons) {
    // A new folder for each section, so that a file left by one lesson cannot stand in for a file
    // another one lacks.
    test::TempDir dir;
    std::string cnf = "TUT.CNF";
    // The configuration's name has to be known before anything is written, as it decides whether
    // the base lesson is needed. Taking off the four characters of ".txt" turns "LESSON.CNF.txt"
    // into "LESSON.CNF".
    for (const DocExample& e : examples)
      if (e.file.ends_with(".CNF.txt")) cnf = e.file.substr(0, e.file.size() - 4);
    // The base goes in first, so files the examples bring are written after it.
    if (cnf == "TUT.CNF") writeBaseLesson(dir);
    for (const DocExample& e : examples) {
      // An example without a file name is a chapter alone and becomes the base lesson's INTRO.chp.
      // One ending in ".txt" is a text form to build, so "X.hlp.txt" gives X.hlp. Other files are
      // stored as they stand, with CR LF line ends.
      if (e.file.empty())
        dir.write("INTRO.chp", dosLines(e.text));
      else if (e.file.ends_with(".txt"))
        build(dir, e.file.substr(0, e.file.size() - 4), e.text);
      else
        dir.write(e.file, dosLines(e.text));
    }
    // Compared as a list of texts with an empty list, so that a failure prints each problem and
    // not just how many there were.
    std::vector<std::string> problems;
    for (const auto& p : checkLesson(dir.path(cnf))) problems.push_back(problemText(p));
    EXPECT_EQ(problems, std::vector<std::string>{}) << section;

    // Played as a learner would: no message of a refused number or a
    // missing marker, no error screen, and a page picture at each page end.
    std::string keys;
    // The same 60 keys serve all sections: the letter answers a typed question, and Enter ends an
    // answer, takes a choice or leaves a page. The answers need not be right, as this run looks
    // for errors and not for particular screens.
    for (int k = 0; k < 30; ++k) keys += "\"a\" Enter ";
    const test::RunResult r = test::runProgram(test::Program::Lessonplay, dir, {cnf}, keys);
    // The run is judged by its trace alone. The space after each word keeps the match to whole
    // words at the start of a line.
    for (const std::string& line : r.trace) {
      EXPECT_FALSE(line.starts_with("error ")) << section << ": " << line;
      EXPECT_FALSE(line.starts_with("message ")) << section << ": " << line;
    }
    // The pictures are made from the lesson's files, apart from the run with keys above. An empty
    // error is not enough by itself, so at least one picture is asked for too.
    const LessonPages pages = pictureLessonPages(dir.path(cnf), dir.path("pages"));
    EXPECT_EQ(pages.error, "") << section;
    EXPECT_FALSE(pages.pictures.empty()) << section;
  }
}

// The whole lesson: a title page, the menu, and the chapter of the menu with
// its box, multiple choice, typed question and effect, each page pictured.
TEST(ReferenceExamples, TheWholeLessonPlaysEveryPage) {
  test::TempDir dir;
  const auto lessons = lessonsOfTheReference();
  // Stops the test here if the section is gone; at() below would throw for a missing key.
  ASSERT_TRUE(lessons.count("A whole lesson"));
  for (const DocExample& e : lessons.at("A whole lesson")) {
    if (e.file.ends_with(".txt"))
      build(dir, e.file.substr(0, e.file.size() - 4), e.text);
    else
      dir.write(e.file, dosLines(e.text));
  }
  // Enter: the title page, the menu's first entry, the box page, the first
  // choice (wrong: shown during its pause, then asked again), Down Enter the
  // second; the typed answer; the effect bringing the first page back.
  const test::RunResult r =
      test::runProgram(test::Program::Lessonplay, dir, {"LESSON.CNF"},
                       "Enter Enter snap Enter Enter snap wait:3000 snap Down Enter snap wait:3000 "
                       "\"the Seine\" Enter snap Enter snap");
  // The key script has six "snap" words, and the checks below use indexes 0 to 5. More snapshots
  // than that are accepted.
  ASSERT_GE(r.snapshots.size(), 6u);
  // The numbers are column, row and length: 31 could not be a row of a 25-row screen, and the
  // expected text has 19 characters.
  EXPECT_EQ(r.snapshots[0].text(31, 6, 19), "A box of two lines,");
  EXPECT_EQ(r.snapshots[1].text(5, 12, 42), "Mars is smaller than the Earth. Try again.");
  // The wrong answer's pause is over by now: the choices are back, and the four places from column
  // 5 of row 12, where "Mars" stood in the snapshot before, are blank.
  EXPECT_EQ(r.snapshots[2].text(4, 22, 7), "A. Mars");
  EXPECT_EQ(r.snapshots[2].text(5, 12, 4), "    ");  // "#EW" after "@Qplanet"
  EXPECT_EQ(r.snapshots[3].text(5, 12, 37), "Right: Jupiter is the largest planet.");
  EXPECT_EQ(r.snapshots[4].text(5, 10, 17), "Right: the Seine.");
  EXPECT_EQ(r.snapshots[5].text(5, 14, 34), "The first page again, by a spiral.");
  // The same text in the same place as in snapshot 0, which shows that the effect brought back the
  // kept page and not just the new line in row 14.
  EXPECT_EQ(r.snapshots[5].text(31, 6, 19), "A box of two lines,");
  // Page numbers start again at 1 in each chapter. The whole list is compared, so a page that is
  // missing, extra or out of order fails.
  const LessonPages pages = pictureLessonPages(dir.path("LESSON.CNF"), dir.path("pages"));
  std::vector<std::string> shown;
  for (const PagePicture& p : pages.pictures)
    shown.push_back(p.chapter + " " + std::to_string(p.page));
  EXPECT_EQ(shown,
            (std::vector<std::string>{"INTRO.chp 1", "PART1.chp 1", "PART1.chp 2", "PART1.chp 3"}));
}

TEST(ReferenceExamples, HelpTopicsComeFromTheReference) {
  // A missing topic becomes an empty text, which fails the checks for a heading without reading an
  // empty optional.
  const auto section = [](const char* topic) { return helpSection(topic).value_or(""); };
  EXPECT_TRUE(section("#QM").starts_with("### #QM: a multiple choice\n"));
  // Equality alone would also hold for two missing topics; the heading check just before rules
  // that out for "#QM".
  EXPECT_EQ(section("QM"), section("#QM"));
  EXPECT_EQ(section("@Q"), section("#QM"));
  // A sub-command without a section of its own falls back to its command's section.
  EXPECT_EQ(section("#SK,M"), section("#SK"));
  EXPECT_NE(section("#SK").find("13 eight blinds from the left, 14 eight blinds"),
            std::string::npos);
  EXPECT_TRUE(section("~").starts_with("## \"~\" codes in text\n"));
  EXPECT_NE(section("@").find("| `@J` label |"), std::string::npos);
  // "#Q" is split over several sections, so its help is a line about the command set and the
  // topics to ask for next. The 30 characters compared are that whole first line with its line
  // break.
  EXPECT_EQ(section("#Q").substr(0, 30), "#Q (command set: not reduced)\n");
  EXPECT_NE(section("#Q").find("More (lnkit help TOPIC): #QQ,B #QQ,C #QM #QQ,R #QQ,F #QT #QR\n"),
            std::string::npos);
  // Each command and sub-command reaches its section, with or without "#".
  for (const auto& [topic, heading] : std::vector<std::pair<const char*, const char*>>{
           {"#JF", "### #JF: going on"},
           {"JF", "### #JF: going on"},
           {"@F", "### #JF: going on"},
           {"#J", "### #J: jumps to labels"},
           {"JK", "### #JC: a typed answer"},
           {"#ET", "### #ET: the side tool bar"},
           {"#EL", "### #E: erasing"},
           {"#R", "### #C: where the text goes"},
           {"#OF", "### #C: where the text goes"},
           {"#HM", "### #H: lines, arrows"},
           {"#AC", "### #A: pictures"},
           {"#QT,T", "### #QT: a quiz or a test file"},
           {"#QR,A", "### #QR: notes files"},
           {"#Z", "### #U: running a program"},
           {"{V", "### #V: a voice"},
           {"#SP", "### #SP: copying"},
           {"files", "## Files of a lesson"},
       })
    EXPECT_TRUE(section(topic).starts_with(heading)) << topic << ": " << section(topic);
  EXPECT_EQ(section("#SS").find("<!--"), std::string::npos);
  // The fallback has its limit: "#SK,M" finds "#SK", but "#Q9" does not find "#Q".
  EXPECT_FALSE(helpSection("#Q9"));
  EXPECT_FALSE(helpSection("nothing"));

  test::TempDir dir;
  const auto run = [&](const std::string& topic) {
    // The single quotes are needed: the shell would take a bare "#QM" for a comment and "~" for
    // the home folder. Each run replaces both files, so they must be read before the next one.
    const std::string command = std::string(LP_LNKIT_BIN) + " help '" + topic + "' >" +
                                dir.path("out.txt") + " 2>" + dir.path("err.txt");
    const int status = std::system(command.c_str());
    // -1 stands for a program that did not exit by itself, so it matches none of the expected
    // codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("#QM"), 0);
  EXPECT_EQ(dir.read("out.txt"), section("#QM"));
  EXPECT_EQ(run("nothing"), 1);
  EXPECT_TRUE(dir.read("err.txt").starts_with(
      "lnkit: no command, format or topic named \"nothing\"; the topics are:\n"));
  // The topics are words across lines of up to 78 columns.
  const auto words = [&](const std::string& file) {
    // Splitting at white space makes the search independent of where lines are broken, and a short
    // topic such as "#J" is not found inside "#JF".
    std::vector<std::string> out;
    std::istringstream in(dir.read(file));
    for (std::string word; in >> word;) out.push_back(word);
    return out;
  };
  const auto lists = [](const std::vector<std::string>& all, const char* word) {
    return std::find(all.begin(), all.end(), word) != all.end();
  };
  // err.txt still holds the list from the refused "nothing", so these checks must come before the
  // next run. Asked for by "help topics", the list goes to standard output with exit code 0.
  EXPECT_TRUE(lists(words("err.txt"), "#QM"));
  EXPECT_TRUE(lists(words("err.txt"), "cnf"));
  EXPECT_TRUE(lists(words("err.txt"), "#JF"));
  EXPECT_EQ(run("topics"), 0);
  EXPECT_TRUE(lists(words("out.txt"), "~"));
  EXPECT_TRUE(lists(words("out.txt"), "#ET"));
}

}  // namespace
}  // namespace lp
