// The demo tutorial, built from its text sources by the build's rule, plays
// headless: the first chapter's pages and their bar, the chapter menu it loads,
// the chapter on pages, lines and the side tool bar, and the notes chapter
// reached from the file-name prompt's picker.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scenario.h"
#include "tools/lnkit/chapter_writer.h"
#include "tools/lnkit/lesson_formats.h"

namespace lp {
namespace {

const std::filesystem::path kDemoDir = std::filesystem::path(LP_SOURCE_DIR) / "examples/demo";

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// NAME.EXT.txt is built into NAME.EXT, a chapter is scrambled, anything else
// is copied, as the build does it.
void buildDemo(const test::TempDir& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(kDemoDir)) {
    const std::string name = entry.path().filename().string();
    if (name == "CMakeLists.txt" || name == "README.md") continue;
    const std::string text = fileText(entry.path());
    std::string error;
    if (name.ends_with(".txt")) {
      const std::string out = name.substr(0, name.size() - 4);
      const LessonFormat* format = formatToBuild(out, text);
      ASSERT_NE(format, nullptr) << name;
      const auto bytes = format->build(text, error);
      ASSERT_TRUE(bytes) << name << ": " << error;
      dir.write(out, *bytes);
    } else if (name.ends_with(".chp")) {
      const auto bytes = scrambleChapter(text, ScrambleForm::Newer, error);
      ASSERT_TRUE(bytes) << name << ": " << error;
      dir.write(name, *bytes);
    } else {
      dir.write(name, text);
    }
  }
}

bool rowHas(const test::Snapshot& s, int row, const std::string& text) {
  return s.row(row).find(text) != std::string::npos;
}

TEST(DemoTutorial, FirstChapterPagesThroughToItsMenu) {
  test::TempDir dir;
  buildDemo(dir);
  // Page 1, page 2, the name, page 3 and back to page 2 and on again; the
  // noises page, its one-second waits cut short by keys; the menu.
  const auto result = test::runProgram(
      test::Program::Lessonplay, dir, {"DEMO.CNF"},
      "snap \"n\" snap \"n\" \"Ada\" Enter snap \"b\" snap \"n\" \"Bea\" Enter \"n\" "
      "\"12345\" snap \"n\" snap");
  ASSERT_EQ(result.snapshots.size(), 7u) << "exit " << result.exitCode;
  const auto& first = result.snapshots[0];
  EXPECT_TRUE(rowHas(first, 2, "Welcome to the lesson player")) << first.row(2);
  EXPECT_EQ(first.text(5, 13, 5), "Green");
  EXPECT_EQ(first.attr(5, 13), 0x12);  // green on the page's blue
  EXPECT_EQ(first.attr(5, 11), 0x1E);  // yellow on blue
  // The bar: Quit and Next, Next highlighted; no Back on the first page.
  EXPECT_EQ(first.text(5, 25, 12), "    Quit    ");
  EXPECT_EQ(first.text(65, 25, 12), "    Next    ");
  EXPECT_EQ(first.attr(65, 25), 0x20);
  EXPECT_EQ(first.attr(50, 25), 0x00);

  const auto& second = result.snapshots[1];
  EXPECT_TRUE(rowHas(second, 2, "The cursor and centred lines"));
  EXPECT_EQ(second.text(5, 5, 38), "This line begins at column 5 of row 5.");
  EXPECT_EQ(second.text(40, 7, 33), "And this one at column 40, row 7.");
  EXPECT_EQ(second.text(50, 25, 12), "    Back    ");

  EXPECT_EQ(result.snapshots[2].text(5, 10, 11), "Hello, Ada!");
  EXPECT_TRUE(rowHas(result.snapshots[3], 2, "The cursor and centred lines")) << "Back";

  const auto& noises = result.snapshots[4];
  EXPECT_TRUE(rowHas(noises, 2, "Sounds from the speaker"));
  EXPECT_TRUE(rowHas(noises, 18, "That is the end of the first chapter, Bea."));
  EXPECT_TRUE(result.traceHas("bell"));
  EXPECT_TRUE(result.traceHas("tone 800 150"));  // the chime

  // The chapter menu the first chapter loads, over its shaded background.
  const auto& menu = result.snapshots[5];
  EXPECT_TRUE(rowHas(menu, 2, "The lesson player: a guided tour"));
  EXPECT_EQ(menu.ch(1, 25), 177);
  bool listed = false;
  for (int row = 8; row <= 16; ++row)
    listed |= rowHas(menu, row, "F1  Pages, the bar and lines   F2  Questions and buttons");
  EXPECT_TRUE(listed);
  EXPECT_EQ(result.exitCode, 3);
}

TEST(DemoTutorial, MenuLeadsToEachChapterAndBackToItself) {
  const struct {
    const char* key;
    const char* title;  // on row 2 of the chapter's first page; empty: not checked
  } cases[] = {
      {"F1", "The bar at the end of a page"},
      {"F2", "Questions and answers"},
      {"F3", ""},
      {"F4", "Include settings"},
      {"F5", ""},
      {"F6", "Notes in a text file"},
      {"F7", ""},
      {"F8", "Boxes"},
      {"F9", "Questions, quizzes and tests"},
  };
  test::TempDir dir;
  buildDemo(dir);
  const std::string throughIntro = "\"n\" \"n\" \"Ada\" Enter \"n\" \"12345\" \"n\"";
  for (const auto& c : cases) {
    const auto result = test::runProgram(test::Program::Lessonplay, dir, {"DEMO.CNF"},
                                         throughIntro + " " + c.key + " snap");
    ASSERT_FALSE(result.snapshots.empty()) << c.key;
    const auto& s = result.snapshots.front();
    // The chapter's first page covers the menu, or its first command reports
    // a file the configuration does not name yet.
    EXPECT_TRUE(!rowHas(s, 9, "Choose a chapter") || result.traceHas("message")) << c.key;
    if (*c.title != '\0') {
      EXPECT_TRUE(rowHas(s, 2, c.title)) << c.key << ": " << s.row(2);
    }
  }
  // The chapter on pages quit from its first page: the menu again,
  // its entry still highlighted; then Esc and Enter end the tour with the tune
  // the first chapter stored.
  const auto back = test::runProgram(test::Program::Lessonplay, dir, {"DEMO.CNF"},
                                     throughIntro + " F1 \"q\" snap Esc Enter");
  ASSERT_FALSE(back.snapshots.empty());
  const auto& menu = back.snapshots.front();
  EXPECT_TRUE(rowHas(menu, 2, "The lesson player: a guided tour"));
  int highlighted = 0;  // the row on which "Pages" stands under the bar
  for (int row = 1; row <= 25; ++row) {
    const size_t col = menu.row(row).find("Pages,");
    if (col != std::string::npos && menu.attr(static_cast<int>(col) + 1, row) == 0x4F)
      highlighted = row;
  }
  EXPECT_NE(highlighted, 0);
  EXPECT_EQ(back.exitCode, 0);
  // The fanfare's first note, after the menu is left.
  EXPECT_TRUE(back.traceHas("tone 262 321"));
}

TEST(DemoTutorial, ChapterOnPagesPlaysOnToTheQuestions) {
  test::TempDir dir;
  buildDemo(dir);
  // Through the first chapter, the menu's first entry, then each page of PAGES.
  const auto result = test::runProgram(
      test::Program::Lessonplay, dir, {"DEMO.CNF"},
      "\"n\" \"n\" \"Ada\" Enter \"n\" \"12345\" \"n\" Enter "
      "snap \"n\" snap \"n\" snap \"n\" snap \"n\" snap Space snap \"n\" snap \"n\" snap");
  ASSERT_EQ(result.snapshots.size(), 9u) << "exit " << result.exitCode;
  EXPECT_TRUE(rowHas(result.snapshots[0], 2, "The bar at the end of a page"));

  const auto& lines = result.snapshots[1];
  EXPECT_EQ(lines.ch(5, 8), 196);
  EXPECT_EQ(lines.ch(5, 9), 205);
  EXPECT_EQ(lines.ch(47, 10), 186);
  EXPECT_EQ(lines.ch(20, 15), 27);  // an arrow pointing left
  EXPECT_EQ(lines.ch(22, 15), 17);

  const auto& rects = result.snapshots[2];
  EXPECT_EQ(rects.ch(5, 7), 176);
  EXPECT_EQ(rects.attr(5, 7), 0x1E);
  EXPECT_TRUE(rowHas(rects, 14, "Lava is molten rock"));
  EXPECT_EQ(rects.attr(10, 14), 0x60);

  const auto& wipes = result.snapshots[3];
  EXPECT_EQ(wipes.attr(10, 9), 0x30);
  EXPECT_EQ(wipes.attr(52, 11), 0x20);
  EXPECT_EQ(wipes.attr(30, 16), 0x5E);

  // The side tool bar, its mark first on Next and then, after Space, on Quit.
  const auto& toolBar = result.snapshots[4];
  EXPECT_EQ(toolBar.text(74, 21, 4), "Next");
  EXPECT_EQ(toolBar.ch(73, 20), 251);
  EXPECT_EQ(toolBar.text(74, 17, 4), "Back");
  EXPECT_EQ(toolBar.ch(73, 4), 218);
  EXPECT_EQ(result.snapshots[5].ch(73, 4), 251);
  EXPECT_EQ(result.snapshots[5].ch(73, 20), 218);

  EXPECT_TRUE(rowHas(result.snapshots[6], 2, "Onwards"));
  EXPECT_TRUE(rowHas(result.snapshots[7], 2, "Questions and answers"));
}

// The keys from the start of the tour to the chapter menu.
const char* const kThroughIntro = "\"n\" \"n\" \"Ada\" Enter \"n\" \"12345\" \"n\" ";

TEST(DemoTutorial, IncludeSettingsChapterPutsThePlayersBarBack) {
  // Left at its end with Next, or on its first page with its own Quit
  // ("Leave", L): the chapter after it has the player's own bar, and N
  // goes on there.
  const struct {
    const char* way;
    const char* keys;
  } cases[] = {
      {"Next at the end", "\"o\" \"n\" "},
      {"Leave on the first page", "\"l\" "},
  };
  test::TempDir dir;
  buildDemo(dir);
  for (const auto& c : cases) {
    const auto result =
        test::runProgram(test::Program::Lessonplay, dir, {"DEMO.CNF"},
                         std::string(kThroughIntro) + "F4 snap " + c.keys + "F1 snap \"n\" snap");
    ASSERT_EQ(result.snapshots.size(), 4u) << c.way << ": exit " << result.exitCode;
    const auto& own = result.snapshots[0];
    EXPECT_EQ(own.text(65, 25, 12), "   Onward   ") << c.way;
    const auto& next = result.snapshots[1];
    EXPECT_TRUE(rowHas(next, 2, "The bar at the end of a page")) << c.way;
    EXPECT_EQ(next.text(5, 25, 12), "    Quit    ") << c.way;
    EXPECT_EQ(next.text(65, 25, 12), "    Next    ") << c.way;
    EXPECT_EQ(next.attr(65, 25), 0x20) << c.way;  // the player's own highlight
    EXPECT_TRUE(rowHas(result.snapshots[2], 2, "Arrows and lines")) << c.way;
    EXPECT_FALSE(result.traceHas("message")) << c.way;
  }
}

TEST(DemoTutorial, MarkersChapterResumesAndBackReachesEveryPage) {
  test::TempDir dir;
  buildDemo(dir);
  // Quit on the second page; then the chapter again: the offer to go back,
  // the second page, and Back to the first, Next to the last, and Back
  // through the second to the first again.
  const auto result = test::runProgram(
      test::Program::Lessonplay, dir, {"DEMO.CNF"},
      std::string(kThroughIntro) +
          "F7 \"n\" \"q\" F7 snap Enter snap \"b\" snap \"n\" \"n\" snap \"b\" snap \"b\" snap");
  ASSERT_EQ(result.snapshots.size(), 7u) << "exit " << result.exitCode;
  EXPECT_FALSE(result.traceHas("message"));
  EXPECT_TRUE(rowHas(result.snapshots[0], 2, "Welcome back"));
  const char* const pages[] = {"This is the second page.", "This is the first page",
                               "The last page:", "This is the second page.",
                               "This is the first page"};
  for (size_t i = 0; i < std::size(pages); ++i) {
    EXPECT_TRUE(rowHas(result.snapshots[i + 1], 6, pages[i]))
        << i << ": " << result.snapshots[i + 1].row(6);
  }
  // The last page cleared the resume file: the next time starts afresh.
  EXPECT_EQ(dir.read("MARKERS.RES"), "");
  // Left on the second page, the chapter can also be started from its
  // beginning, which forgets the place kept.
  const auto again =
      test::runProgram(test::Program::Lessonplay, dir, {"DEMO.CNF"},
                       std::string(kThroughIntro) + "F7 \"n\" \"q\" F7 Down Enter snap");
  ASSERT_FALSE(again.snapshots.empty());
  EXPECT_TRUE(rowHas(again.snapshots[0], 6, "This is the first page")) << again.snapshots[0].row(6);
  EXPECT_EQ(dir.read("MARKERS.RES"), "");
}

// The keys from the start of the tour to the first page of the chapter on
// quizzes, past its choice of where to begin (A: the questions, B: the drawing).
std::string toQuizzes(char begin) {
  return std::string("\"n\" \"n\" \"Ada\" Enter \"n\" \"12345\" \"n\" F9 \"") + begin + "\" ";
}

// The questions of the chapter on quizzes answered, up to the page before
// the quizzes (the multiple choice answered wrong once, then right).
const char* const kScriptQuestions =
    "\"dir\" Enter Enter \"n\" \"rome\" Enter \"n\" \"seine\" \"n\" \"a\" wait:2100 \"b\" "
    "wait:2100 \"n\" ";

// The letter of the right-hand line that shows PARTNER on a quiz screen of
// PAIRS pairs (right items from column 45), or '?'.
char lineShowing(const test::Snapshot& s, int pairs, const std::string& partner) {
  for (int line = 1; line <= pairs; ++line) {
    const int row = 10 + (line - 1) * (pairs <= 5 ? 2 : 1);
    if (s.row(row).find(partner, 44) != std::string::npos) return static_cast<char>('a' + line - 1);
  }
  return '?';
}

// The letter of the choice line that shows CHOICE on a test question screen.
char choiceShowing(const test::Snapshot& s, const std::string& choice) {
  for (int row = 16; row <= 21; ++row) {
    if (s.text(7, row, static_cast<int>(choice.size()) + 1) == choice + " ") {
      return s.text(4, row, 1)[0] + ('a' - 'A');
    }
  }
  return '?';
}

std::string key(char c) {
  return std::string("\"") + c + "\" ";
}

TEST(DemoTutorial, QuizzesChapterAsksEveryKindAndEndsOnTheResults) {
  test::TempDir dir;
  buildDemo(dir);
  // A first play leaves each quiz at once and answers each test question
  // with A, to see where the random orders put the items.
  const auto look = test::runProgram(
      test::Program::Lessonplay, dir, {"DEMO.CNF"},
      toQuizzes('a') + kScriptQuestions +
          "snap Ctrl-Q snap Ctrl-Q snap Ctrl-Q \"n\" Enter snap \"a\" snap \"a\" snap \"a\"");
  ASSERT_EQ(look.snapshots.size(), 7u) << "exit " << look.exitCode;
  EXPECT_FALSE(look.traceHas("message"));
  const struct {
    int snapshot, pairs;
    std::vector<std::string> partners;
  } quizzes[] = {
      {0, 4, {"Paris", "London", "Vienna", "Rome"}},
      {1, 6, {"Paris", "Rome", "Madrid", "Lisbon", "Vienna", "Oslo"}},
      {2, 3, {"cold", "down", "late"}},
  };
  std::vector<std::string> right;  // per quiz, the partners' letters of A, B, ...
  for (const auto& q : quizzes) {
    std::string letters;
    for (const std::string& partner : q.partners) {
      letters += lineShowing(look.snapshots[static_cast<size_t>(q.snapshot)], q.pairs, partner);
    }
    ASSERT_EQ(letters.find('?'), std::string::npos) << q.snapshot;
    right.push_back(letters);
  }
  const auto other = [](char c) { return c == 'a' ? 'b' : 'a'; };
  // The practice: A wrong, then right; the rest right. Two tries: A and B
  // wrong twice, the rest right (4 of 6). One try: all right.
  std::string keys = toQuizzes('a') + kScriptQuestions;
  keys += key('A') + key(other(right[0][0]));
  for (int k = 0; k < 4; ++k)
    keys += key(static_cast<char>('A' + k)) + key(right[0][k]) + "wait:1100 ";
  for (int k = 0; k < 6; ++k) {
    keys += key(static_cast<char>('A' + k));
    if (k < 2) {
      keys += key(other(right[1][k])) + key(other(right[1][k]));
    } else {
      keys += key(right[1][k]) + "wait:1100 ";
    }
  }
  keys += "snap Enter ";
  for (int k = 0; k < 3; ++k)
    keys += key(static_cast<char>('A' + k)) + key(right[2][k]) + "wait:1100 ";
  keys += "snap Enter ";
  // The test: the hint of question 1, then its answer; question 2 wrong;
  // question 3 right: 2 of 3, a score of 7, grade texts 9 and 10.
  keys += "\"n\" Enter \"d\" snap Enter ";
  keys += key(choiceShowing(look.snapshots[3], "4")) +
          key(other(choiceShowing(look.snapshots[4], "5")));
  keys += key(choiceShowing(look.snapshots[5], "8")) + "snap Enter snap";
  const auto play = test::runProgram(test::Program::Lessonplay, dir, {"DEMO.CNF"}, keys);
  ASSERT_EQ(play.snapshots.size(), 6u) << "exit " << play.exitCode;
  EXPECT_FALSE(play.traceHas("message"));
  const auto& twoTries = play.snapshots[0];
  EXPECT_TRUE(rowHas(twoTries, 2, "TEST  RESULTS"));
  EXPECT_TRUE(rowHas(twoTries, 7, "Well done."));  // 4 of 6: a score of 7
  const auto& oneTry = play.snapshots[1];
  EXPECT_TRUE(rowHas(oneTry, 7, "All right!"));
  EXPECT_TRUE(rowHas(oneTry, 22, "Perfect."));
  EXPECT_TRUE(rowHas(play.snapshots[2], 13, "Two and two more."));  // the hint box
  const auto& results = play.snapshots[3];
  EXPECT_TRUE(rowHas(results, 2, "TEST  RESULTS"));
  EXPECT_TRUE(rowHas(results, 7, "Well done."));
  EXPECT_TRUE(rowHas(results, 22, "Nearly all right."));
  // Then the chapter of drawing commands, its first page of big letters.
  EXPECT_TRUE(rowHas(play.snapshots[4], 2, "Big and medium letters"));
}

TEST(DemoTutorial, DrawingChapterShowsEachPicture) {
  test::TempDir dir;
  buildDemo(dir);
  std::string keys = toQuizzes('b');
  for (int page = 0; page < 8; ++page) keys += "snap \"n\" ";
  const auto result = test::runProgram(test::Program::Lessonplay, dir, {"DEMO.CNF"}, keys + "snap");
  ASSERT_EQ(result.snapshots.size(), 10u) << "exit " << result.exitCode;
  EXPECT_FALSE(result.traceHas("message"));
  const char* const titles[] = {"Big and medium letters",
                                "",
                                "Medium letters",
                                "The robot speaks",
                                "Remember",
                                "Look here",
                                "The marquee",
                                "A captioned symbol"};
  for (int page = 0; page < 8; ++page) {
    const auto& s = result.snapshots[static_cast<size_t>(page)];
    if (*titles[page] != '\0') {
      EXPECT_TRUE(rowHas(s, 2, titles[page])) << page;
    }
  }
  EXPECT_EQ(result.snapshots[0].ch(1, 9), 219);  // the "L" of LESSON in big letters
  EXPECT_EQ(result.snapshots[1].ch(1, 1), 219);  // three lines: the title rows too
  EXPECT_TRUE(rowHas(result.snapshots[3], 11, "Hello! I am the robot"));
  EXPECT_TRUE(rowHas(result.snapshots[4], 14, " REMEMBER "));
  EXPECT_TRUE(rowHas(result.snapshots[7], 9, "Tools"));
  // The marquee's words and the blanks they are centred in stand on the
  // blue the frame was drawn on, inside and around the frame.
  const auto& marquee = result.snapshots[6];
  int offBlue = 0;
  for (int row = 4; row < 25; ++row)
    for (int col = 1; col <= 80; ++col) offBlue += marquee.attr(col, row) >> 4 != 1;
  EXPECT_EQ(offBlue, 0);
  const size_t lights = marquee.row(12).find("Lights");
  ASSERT_NE(lights, std::string::npos) << marquee.row(12);
  EXPECT_EQ(marquee.attr(static_cast<int>(lights) + 1, 12), 0x1A);
  // The chapter's end leads back to the menu.
  EXPECT_TRUE(rowHas(result.snapshots[8], 9, "Choose a chapter"));
}

TEST(DemoTutorial, StartedWithoutANameItTakesNotesShowsCopiesAndPrintsThem) {
  test::TempDir dir;
  buildDemo(dir);
  dir.write("NOTES.TXT", "an old note\r\n");
  // The prompt, the picker over DEMO.CNF, the first chapter, the menu's
  // notes entry; a line with letters typed as UTF-8 and with an accent key,
  // three lines moved through with Down and Up; the notes shown; on to the
  // next chapter.
  const auto result = test::runProgram(
      test::Program::Lessonplay, dir, {},
      "snap Enter snap End Enter \"n\" \"n\" \"Ada\" Enter \"n\" \"12345\" \"n\" F6 "
      "\"Caf\u00e9 cr\" F3 \"e\" \"me\" snap Enter \"\u00fcber\" Down Down \"na\u00efve\" Up "
      "\"fin\" F10 snap Space snap",
      {"--printer", dir.path("printed.txt")});
  ASSERT_EQ(result.snapshots.size(), 6u) << "exit " << result.exitCode;
  EXPECT_TRUE(rowHas(result.snapshots[0], 15, "Enter name of CONFIGURATION file."));
  EXPECT_TRUE(rowHas(result.snapshots[1], 10, "DEMO.CNF"));
  const auto& typing = result.snapshots[2];
  EXPECT_TRUE(rowHas(typing, 2, "Notes in a text file"));
  EXPECT_EQ(typing.text(5, 10, 11), "Caf\x82 cr\x8Ame ");
  EXPECT_TRUE(typing.cursorOn);
  EXPECT_EQ(typing.cursorCol, 15);
  // The block's three lines from row 15, the middle one typed after Up.
  const auto& typed = result.snapshots[3];
  EXPECT_EQ(typed.text(5, 15, 4), std::string("\x81") + "ber");
  EXPECT_EQ(typed.text(5, 16, 4), "fin ");
  EXPECT_EQ(typed.text(5, 17, 5), "na\x8Bve");

  const std::string notes =
      "Notes from the tour of the lesson player\r\nCaf\x82 cr\x8Ame\r\n\x81"
      "ber\r\nfin\r\nna\x8Bve\r\n";
  // The chapter starts the notes afresh; the copy holds the same lines.
  EXPECT_EQ(dir.read("NOTES.TXT"), notes);
  EXPECT_EQ(dir.read("COPY.TXT"), notes);
  const auto& shown = result.snapshots[4];
  EXPECT_TRUE(rowHas(shown, 2, "Your notes"));
  EXPECT_EQ(shown.text(5, 4, 40), "Notes from the tour of the lesson player");
  EXPECT_EQ(shown.text(5, 5, 10), "Caf\x82 cr\x8Ame");
  EXPECT_EQ(shown.text(5, 8, 5), "na\x8Bve");
  // Printed five spaces in, as the cursor stood in column 5.
  std::string printed;
  for (size_t start = 0, end; (end = notes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    printed += "     " + notes.substr(start, end + 2 - start);
  }
  EXPECT_EQ(dir.read("printed.txt"), printed);
  EXPECT_FALSE(result.traceHas("message"));
}

}  // namespace
}  // namespace lp
