// The line dispatcher, the command table's conditions, hypertext button
// entries and going back a page, on the engine's own records.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/chapter_reader.h"
#include "engine/interpreter/interpreter.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scenario.h"
#include "tools/lnkit/chapter_writer.h"

namespace lp::test {
namespace {

// Without the advanced set the same "@P" and "@F" lines must leave both fields empty. The forty
// characters behind "@F" also show the cut to 30, and "@J" shows a marker line that sets neither
// field.
TEST(Dispatcher, MarkerLinesNeedTheAdvancedSet) {
  const std::string forty(40, 'f');
  const struct {
    bool advanced;
    std::string line;
    std::string returnMarker;
    std::string followOnFile;
  } cases[] = {
      {true, "@Pback here", "back here", ""},
      {false, "@Pback here", "", ""},
      {true, "@F" + forty, "", forty.substr(0, 30)},
      {false, "@Fnext", "", ""},
      {true, "@Jlabel", "", ""},
  };
  for (const auto& c : cases) {
    EngineFixture f;
    f.state.advancedCommands = c.advanced;
    f.line(c.line);
    dispatchLine(f.ctx);
    EXPECT_EQ(f.state.returnMarker, c.returnMarker) << c.line;
    EXPECT_EQ(f.state.followOnFile, c.followOnFile) << c.line;
    EXPECT_EQ(f.state.cursorRow, 1) << c.line;  // nothing written
  }
}

// The three lines that begin with "%" bring pageCount from 0 to 3, "%x" included. The cursor goes
// from row 1 to row 2 for the empty line alone; the other lines neither move it nor leave a
// character in the first cell.
TEST(Dispatcher, PageLinesCountAndEmptyLinesMoveDown) {
  EngineFixture f;
  for (const char* text : {"%", "%", "", "%x", ";", "&1", "{X"}) {
    f.line(text);
    dispatchLine(f.ctx);
  }
  EXPECT_EQ(f.state.pageCount, 3);
  EXPECT_EQ(f.state.cursorRow, 2);
  // The row is kept both in the engine state and in the display, and the two must agree after a
  // line has been dispatched.
  EXPECT_EQ(f.p.display.cursor.row, 2);
  EXPECT_EQ(f.p.display.physical.ch(1, 1), ' ');
}

// Either flag is enough to have the command stored. The 90 characters behind "#F" are cut to 80,
// and with neither flag set dosCommand stays empty.
TEST(Dispatcher, DosCommandIsStoredOnlyWithTheExtendedOrReducedSet) {
  const struct {
    bool extended;
    bool reduced;
    bool stored;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const auto& c : cases) {
    EngineFixture f;
    f.state.extendedCommands = c.extended;
    f.state.reducedCommands = c.reduced;
    f.line("#F" + std::string(90, 'd'));
    dispatchLine(f.ctx);
    EXPECT_EQ(f.state.dosCommand, c.stored ? std::string(80, 'd') : "");
  }
}

TEST(Dispatcher, VirtualModeRefusesWaitsButNotOtherCommands) {
  for (const char* command : {"#W", "#D1", "#M", "#Y1"}) {
    EngineFixture f;
    f.fe.key(13);
    f.state.virtualMode = true;
    // Starts on a slot other than 0, so that the check below proves the refusal switched the
    // display back to slot 0.
    f.p.display.activeSlot = 3;
    f.line(command);
    dispatchLine(f.ctx);
    EXPECT_TRUE(f.state.stopChapter) << command;
    EXPECT_EQ(f.p.display.activeSlot, 0) << command;
    EXPECT_FALSE(f.fe.inputLeft()) << command;  // the message box took the key
  }
  // The counterpart to the refusals: "#C7" still sets the column to 7 in virtual mode and the
  // chapter goes on.
  EngineFixture f;
  f.state.virtualMode = true;
  f.line("#C7");
  dispatchLine(f.ctx);
  EXPECT_EQ(f.state.cursorCol, 7);
  EXPECT_FALSE(f.state.stopChapter);
}

TEST(Dispatcher, ButtonsAreRecordedAtTheirLeadingBlankExceptInVirtualMode) {
  for (const bool virtualMode : {false, true}) {
    EngineFixture f;
    f.state.virtualMode = virtualMode;
    f.state.cursorCol = 5;
    f.state.cursorRow = 3;
    // Each bar takes up one column on the screen. From column 5, "Press " fills 5 to 10, the first
    // bar falls on 11 and "Enter" on 12 to 16; its closing bar is 17, " now " fills 18 to 22, and
    // the bar before "Go" is 23.
    f.line("Press |Enter| now |Go|");
    dispatchLine(f.ctx);
    EXPECT_EQ(f.p.display.physical.ch(12, 3), 'E');
    // The text is drawn in both modes, so the check of the 'E' stands before this branch; virtual
    // mode leaves out just the button records.
    if (virtualMode) {
      EXPECT_EQ(f.state.hyperButtonCount, 0);
      continue;
    }
    ASSERT_EQ(f.state.hyperButtonCount, 2);
    EXPECT_EQ(f.state.hyperButtons[0].col, 11);
    EXPECT_EQ(f.state.hyperButtons[0].row, 3);
    EXPECT_EQ(f.state.hyperButtons[0].text, "Enter");
    EXPECT_EQ(f.state.hyperButtons[1].col, 23);
    EXPECT_EQ(f.state.hyperButtons[1].text, "Go");
  }
}

class PageRewind : public ::testing::Test {
 protected:
  // Opens TEXT (scrambled in the older form when asked) as the chapter.
  void open(const std::string& text, bool scrambled) {
    std::string error;
    if (scrambled) {
      const auto bytes = scrambleChapter(text, ScrambleForm::Older, error);
      // A failed ASSERT in a helper returns from the helper and not from the test, so the calling
      // test would still go on after it.
      ASSERT_TRUE(bytes) << error;
      dir.write("CH.chp", *bytes);
    } else {
      dir.write("CH.chp", text);
    }
    f.state.chapterFileName = dir.path("CH");
    // The name is set without its extension, and findChapterFile has to settle which file it means
    // before openChapter can open it.
    findChapterFile(f.ctx);
    openChapter(f.ctx);
    ASSERT_FALSE(f.state.stopChapter);
  }
  // Reads and dispatches lines until pageCount reaches PAGES.
  void readToPage(int pages) {
    // Stops right behind the wanted page line, so the next read gives the first line of that page.
    // The test for endOfChapter ends the loop when the chapter holds fewer pages.
    while (f.state.pageCount < pages && !f.state.endOfChapter) {
      readChapterLine(f.ctx);
      dispatchLine(f.ctx);
    }
  }
  // Reads without dispatching, so pageCount stays as it was even if the line is a page line.
  std::string nextLine() {
    readChapterLine(f.ctx);
    return f.state.currentLine;
  }

  TempDir dir;
  EngineFixture f;
};

TEST_F(PageRewind, GoesBackToThePageAfterThePreviousPageLine) {
  const std::string text = "a\r\n%\r\nb\r\n%\r\nc\r\n%\r\nd\r\n";
  // Both rounds use the same engine state. The rewinds of the first round bring pageCount back to
  // 0, from where readToPage counts again in the second.
  for (const bool scrambled : {false, true}) {
    open(text, scrambled);
    readToPage(3);
    // Three page lines have been passed and "d" would come next. Going back must leave pageCount
    // at 2 and the reader behind the second page line, at "c".
    rewindToPreviousPage(f.ctx);
    EXPECT_EQ(f.state.pageCount, 2);
    EXPECT_EQ(nextLine(), "c");
    rewindToPreviousPage(f.ctx);  // pageCount 2: back to the first page line
    EXPECT_EQ(f.state.pageCount, 1);
    EXPECT_EQ(nextLine(), "b");
    // From pageCount 1 there is no earlier page line to stop behind, so the reader returns to the
    // start of the text.
    rewindToPreviousPage(f.ctx);
    EXPECT_EQ(f.state.pageCount, 0);
    EXPECT_EQ(nextLine(), "a");  // a scrambled file's signature line is skipped again
  }
}

TEST_F(PageRewind, LastPageCanBeLeftBackwardsAndMissingPagesStopTheChapter) {
  // The last line has no line break, so reading "c" already meets the end of the file. The rewind
  // has to clear endOfChapter as well as move the reader.
  open("a\r\n%\r\nb\r\n%\r\nc", false);
  readToPage(2);
  EXPECT_EQ(nextLine(), "c");
  EXPECT_TRUE(f.state.endOfChapter);
  rewindToPreviousPage(f.ctx);
  EXPECT_FALSE(f.state.endOfChapter);
  EXPECT_EQ(nextLine(), "b");

  // Going back from 5 would need a fourth page line, but the text has two. The chapter is stopped
  // and pageCount keeps its value.
  f.state.pageCount = 5;  // more pages than the file holds
  rewindToPreviousPage(f.ctx);
  EXPECT_TRUE(f.state.stopChapter);
  EXPECT_EQ(f.state.pageCount, 5);
}

}  // namespace
}  // namespace lp::test

namespace lp::test {
namespace {

// Chapter names of a chain are looked for in the current directory.
class ChainToChapter : public ::testing::Test {
 protected:
  // The old directory is saved in the initialiser list, before the body changes to the temporary
  // one.
  ChainToChapter() : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.dir());
  }
  // This body runs before the members are destroyed, so the process has left the temporary
  // directory by the time dir goes away. The error_code form is used because an exception leaving
  // a destructor would end the program.
  ~ChainToChapter() override {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }

  TempDir dir;
  EngineFixture f;

 private:
  std::filesystem::path saved_;
};

TEST_F(ChainToChapter, WaitsForALineWithoutACommaThenSwitchesFiles) {
  dir.write("FIRST.chp", std::string("one\r\ntwo\r\n"));
  dir.write("NEXT.chp", std::string("next\r\n"));
  f.state.chapterFileName = "FIRST";
  findChapterFile(f.ctx);
  openChapter(f.ctx);
  // Leaves FIRST partly read, with "two" still to come. Reading "next" at the end therefore shows
  // that the reader moved to the new file and began at its top.
  readChapterLine(f.ctx);
  f.state.chainPending = true;
  f.state.followOnFile = "kept until the chain";

  // A line with a comma is not taken as a chapter name: the chain stays pending and the open
  // chapter stays in place.
  f.line("a,b");
  chainToNamedChapter(f.ctx);
  EXPECT_TRUE(f.state.chainPending);
  EXPECT_EQ(f.state.chapterFileName, "FIRST.chp");

  // Directory and extension are both dropped, leaving NEXT, which is then found as NEXT.chp in the
  // current directory.
  f.line("C:\\LESSON\\NEXT.TXT");  // the name part only
  chainToNamedChapter(f.ctx);
  EXPECT_FALSE(f.state.chainPending);
  EXPECT_FALSE(f.state.chainFailed);
  EXPECT_EQ(f.state.chapterFileName, "NEXT.chp");
  EXPECT_EQ(f.state.followOnFile, "");
  readChapterLine(f.ctx);
  EXPECT_EQ(f.state.currentLine, "next");
}

TEST_F(ChainToChapter, MissingChapterFailsTheChain) {
  dir.write("FIRST.chp", std::string("one\r\n"));
  f.state.chapterFileName = "FIRST";
  findChapterFile(f.ctx);
  openChapter(f.ctx);
  // The key has to be queued before the chain is tried, because the message about the missing file
  // waits for it.
  f.fe.key(13);
  f.state.chainPending = true;
  f.line("GONE");
  chainToNamedChapter(f.ctx);
  EXPECT_TRUE(f.state.chainFailed);
  EXPECT_TRUE(f.state.stopChapter);
  EXPECT_FALSE(f.fe.inputLeft());  // "I cannot find the file GONE" was shown
}

}  // namespace
}  // namespace lp::test
