// lnkit check: a table of small lessons with one fault each, and the exact
// line it reports; the command line's exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/scenario.h"
#include "tools/lnkit/chapter_writer.h"
#include "tools/lnkit/lesson_check.h"
#include "tools/lnkit/lesson_formats.h"

namespace lp {
namespace {

// Builds a text source into the bytes of the lesson file NAME, in the format that the name and the
// text select, and writes them to DIR. It returns void because ASSERT_TRUE leaves the function
// with a plain return; a source that does not build fails the test with the builder's own error,
// and no file is written.
void build(const test::TempDir& dir, const std::string& name, const std::string& text) {
  std::string error;
  const auto bytes = formatToBuild(name, text)->build(text, error);
  ASSERT_TRUE(bytes) << name << ": " << error;
  dir.write(name, *bytes);
}

// A lesson of the full command set whose first chapter is INTRO.chp (plain),
// with a hypertext file of one page and a screen file of one screen.
void writeLesson(const test::TempDir& dir, const std::string& intro, int format = 5) {
  // The configuration ties the lesson together: INTRO is its one chapter, WORDS and PICS are the
  // files in which hypertext words and screen names are looked up. FORMAT picks the command set
  // the chapter is checked against, so the same chapter can be right under one number and wrong
  // under another.
  build(dir, "TUT.CNF",
        "; lnkit cnf\nnormal-colours 15 1\nhighlight-colours 14 4\nchapter INTRO\n"
        "hypertext WORDS\nscreen PICS\nformat " +
            std::to_string(format) + "\n");
  // The single page, Modem, is what lets a chapter write |modem| without a problem; |mouse| has no
  // page and is reported.
  build(dir, "WORDS.hyp", "; lnkit page-file\npage - - Modem\n|MODEM\n");
  // One screen named Title, the name that "#GT,Title" asks for. Its text part is 25 rows of 80
  // blanks, its attribute part 25 rows of 160 digits, two for each column.
  std::string screen = "; lnkit screen-file\nname Title\nscreen\n";
  for (int r = 0; r < 25; ++r) screen += std::string(80, ' ') + "\n";
  screen += "attributes\n";
  for (int r = 0; r < 25; ++r) screen += std::string(160, '1') + "\n";
  screen += "end\n";
  build(dir, "PICS.SCR", screen);
  // The chapter goes in byte for byte, without a build or a scramble, so a test can hand over
  // faulty text, or bytes it has scrambled itself.
  dir.write("INTRO.chp", intro);
}

// Checks the whole lesson from its configuration and gives the problems as the lines a user would
// read, in the order the checker returns them. The tests compare whole lists, so an extra problem
// or a changed order fails them too.
std::vector<std::string> problemsOf(const test::TempDir& dir) {
  std::vector<std::string> out;
  for (const auto& problem : checkLesson(dir.path("TUT.CNF"))) out.push_back(problemText(problem));
  return out;
}

// Runs each chapter of the table as the INTRO of a fresh lesson and compares the complete list of
// problems, so a case also proves that its lines raise nothing beyond what is expected.
TEST(LessonCheck, EachFaultIsReportedWithItsFileAndLine) {
  struct Case {
    // The text of INTRO.chp, with the CR LF line ends of a lesson file; the line numbers expected
    // below count these lines.
    std::string chapter;
    // The problem lines joined by a line feed, with none after the last; empty when the chapter
    // must pass without a problem.
    std::string expected;
    // The command set, given only where it matters. "#SK,M,1,99" is a fault under 5 but passes
    // under 14. The numbers are no ladder of growing sets: "#ET" is refused under 4 and accepted
    // under 2 and 14.
    int format = 5;
  };
  // The width cases work out as follows. From column 70 the 15 characters of "A line too long" end
  // at 70 + 15 - 1 = 84, past 80. "~Y~IA line~E" is 12 characters long and would end at 81 if its
  // codes counted, but only the 6 of "A line" do, so it ends at 75 and passes. 80 characters from
  // column 1 end exactly at 80 and pass as well. The line length has its own limit: 151 characters
  // are one too many.
  const std::vector<Case> cases = {
      {"#9hello\r\n", "INTRO.chp:1: unknown command \"#9\": the player ignores this line"},
      {"#NX\r\n", "INTRO.chp:1: unknown command \"#NX\": the player ignores this line"},
      {"#EQ,1\r\n", "INTRO.chp:1: unknown command \"#EQ\": the player ignores this line"},
      {"#Jj,here\r\n@Jhere\r\n",
       "INTRO.chp:1: unknown command \"#Jj\": the player ignores this line"},
      {"#B\r\n", "INTRO.chp:1: \"#B\" needs a sub-letter: the player ignores this line"},
      {"#AX,1\r\n", "INTRO.chp:1: unknown command \"#AX\": the player ignores this line"},
      {"#GX,Title\r\n", "INTRO.chp:1: unknown command \"#GX\": the player ignores this line"},
      {"#Hs,1,1,2,2\r\n", "INTRO.chp:1: unknown command \"#Hs\": the player ignores this line"},
      {"#SQ,1\r\n", "INTRO.chp:1: unknown command \"#SQ\": the player ignores this line"},
      {"#QM,X,q,2\r\n", "INTRO.chp:1: unknown command \"#QM,X\": the player ignores this line"},
      {"#QQ,Z\r\n", "INTRO.chp:1: unknown command \"#QQ,Z\": the player ignores this line"},
      {"#QT\r\n", "INTRO.chp:1: the test file T.LNT does not exist"},  // "T" taken twice
      {"; fine\r\nSome ~Qtext\r\n", "INTRO.chp:2: unknown code \"~Q\": the player shows \"Q\""},
      {"#C5,R99\r\n", "INTRO.chp:1: #C: row 99 is past 25"},
      {"#C95,R5\r\n", "INTRO.chp:1: #C: column 95 is past 80"},
      {"#C0\r\n#R30\r\n",
       "INTRO.chp:1: #C: column 0 is before 1\nINTRO.chp:2: #R: row 30 is past 25"},
      {"#Cfive\r\n",
       "INTRO.chp:1: #C: the column \"five\" is not a number: the player ends the chapter"},
      {"#C5,Rx\r\n", "INTRO.chp:1: #C: the row \"x\" is not a number: the player ends the chapter"},
      {"#EF,15,x\r\n",
       "INTRO.chp:1: #EF: argument 2, \"x\", is not a number: the player ends the chapter"},
      {"#BN,10,5,70\r\n", "INTRO.chp:1: #BN: argument 4 is missing: the player ends the chapter"},
      {"#BN,10,5,70,10,2,0,y,2,14,1\r\n",
       "INTRO.chp:1: #BN: argument 7, \"y\", is not a number: the player ends the chapter"},
      {"#BN,10,5,70,10,2,0,1,1,14,1,20\r\nIn a box\r\n#BO,10,5,70,10,2,0,1,1,14,1,20\r\nIn a "
       "box\r\n",
       "INTRO.chp:1: warning: #BN: argument 11 is a time, which only \"#BO\" waits: this box does "
       "not wait"},
      {"#QM,A,q,x\r\n",
       "INTRO.chp:1: #QM,A: the number of choices \"x\" is not a number: the player ends the "
       "chapter"},
      // A typed or key question needs its answer line and its three blocks.
      {"#QQ,C\r\n",
       "INTRO.chp:1: \"#QQ,C\" needs a line of right answers after it: the player reads on to "
       "the end of the chapter"},
      {"#C5,R5\r\n#QQ,C\r\nyes\r\n&1\r\nRight\r\n&2\r\nWrong\r\n",
       "INTRO.chp:2: \"#QQ,C\" needs the blocks &1, &2 and &3 after its answer line; &3 is "
       "missing: the player reads on to the end of the chapter"},
      {"#QQ,K\r\ny\r\n&2\r\n&1\r\n&3\r\n",
       "INTRO.chp:1: \"#QQ,K\" needs the blocks &1, &2 and &3 after its answer line; &2 is "
       "missing: the player reads on to the end of the chapter"},
      {"#QQ,C,E\r\n#9 is an answer\r\n&1\r\nRight\r\n&2\r\nWrong\r\n&3\r\n"
       "#QQ,K\r\ny\r\n&1\r\n&2\r\n&3\r\n",
       ""},
      // An effect number no effect has; without the advanced commands every
      // number is the dissolve.
      {"#SK,M,1,99\r\n",
       "INTRO.chp:1: #SK,M: effect 99 is none of the effects 1 to 14: the player shows nothing"},
      {"#SK,M,1,0\r\n",
       "INTRO.chp:1: #SK,M: effect 0 is none of the effects 1 to 14: the player shows nothing"},
      {"#SK,M,1,99\r\n", "", 14},
      {"#SK,P,M,1,9,1,1,80,25\r\n",
       "INTRO.chp:1: #SK,P,M: effect 9 is none of the effects 0 to 8: the player shows nothing"},
      {"#SK,M,1,14\r\n#SK,M,1\r\n#SK,P,M,1,0,1,1,80,25\r\n#SK,P,M,1,8,1,1,80,25\r\n", ""},
      // The numbers of the scrolls, copies and slot shows, as the player takes them.
      {"#SS,U,1,x,80,24,5\r\n",
       "INTRO.chp:1: #SS,U: argument 2, \"x\", is not a number: the player ends the chapter"},
      {"#SK,R,N,one\r\n",
       "INTRO.chp:1: #SK,R,N: argument 1, \"one\", is not a number: the player ends the chapter"},
      {"#SP,C,1,1,10\r\n",
       "INTRO.chp:1: #SP,C: argument 4 is missing: the player ends the chapter"},
      {"#SK,P,M,1,2,1,1,80\r\n",
       "INTRO.chp:1: #SK,P,M: argument 6 is missing: the player ends the chapter"},
      {"#SS,L,1,1,80,25,3,0\r\n#SP,M,1,1,10,10,20,5\r\n#SK,S,1\r\n#SK,R,U,1\r\n#SK,D,1\r\n", ""},
      // Bar letters.
      {"#WZ\r\n",
       "INTRO.chp:1: \"#W\" has no bar letter \"Z\" (the bar knows NQHPDUT): the player ignores "
       "it"},
      {"#Wn\r\n",
       "INTRO.chp:1: \"#W\" has no bar letter \"n\" (the bar knows NQHPDUT): the player ignores "
       "it"},
      {"#W\r\n#W,P\r\n#WHP\r\n#WT\r\n#WU, Q\r\n", ""},
      // Asking again over the answer's text is legal, and likely a mistake.
      {"@Qq\r\n#QM,A,q,2\r\nYes\r\nNo\r\n@1\r\n#QM,C\r\n@2\r\n#C5,R12\r\nNo, again.\r\n"
       "#QM,L\r\n@Cq\r\n",
       "INTRO.chp:10: warning: \"#QM,L\" asks again over the answer's text: nothing between @Qq "
       "and the question erases it"},
      {"@Qq\r\n#EW\r\n#QM,A,q,2\r\nYes\r\nNo\r\n@1\r\n#QM,C\r\n@2\r\n#C5,R12\r\n"
       "No, again.\r\n#QM,L\r\n@Cq\r\n@Qr\r\n#QM,A,r,1\r\nYes\r\n@1\r\n#C5,R12\r\nAgain.\r\n"
       "#EL,12\r\n#QM,L\r\n",
       ""},
      {"#JJ,nowhere\r\n", "INTRO.chp:1: the marker @Jnowhere is missing"},
      {"@Jhere\r\n#JL,here,away\r\n", "INTRO.chp:2: the marker @Jaway is missing"},
      {"#JJ,here\r\n",
       "INTRO.chp:1: \"#J\" is not in this lesson's command set (format 14): "
       "the player ignores it",
       14},
      {std::string(151, 'x') + "\r\n",
       "INTRO.chp:1: the line is 151 characters long; the player reads 150"},
      {"#MNOMENU\r\n", "INTRO.chp:1: the menu file NOMENU.MNU does not exist"},
      {"#PSONG\r\n", "INTRO.chp:1: the music file SONG.MUS does not exist"},
      {"#GT,Other\r\n", "INTRO.chp:1: the screen OTHER is not in the screen file"},
      {"#GA,PIC.ANS\r\n", "INTRO.chp:1: the ANSI picture PIC.ANS does not exist"},
      {"A |modem| and a |mouse|\r\n", "INTRO.chp:1: the hypertext file has no page \"mouse\""},
      {"#JF,NEXT\r\n", "INTRO.chp:1: the chapter NEXT does not exist (NEXT.chp)"},
      {"@FNEXT\r\n", "INTRO.chp:1: the chapter NEXT does not exist (NEXT.chp)"},
      {"#C70,R5\r\nA line too long\r\n", "INTRO.chp:2: the text runs to column 84, past column 80"},
      {"#C70,R5\r\n~Y~IA line~E\r\n#GT,Title\r\nA line after a screen, never measured\r\n"
       "#C1,R1\r\n" +
           std::string(80, 'x') + "\r\n",
       ""},
      {"#BN,10,5,70,10,2,0,1,2,14,1\r\n#9 is the box's text\r\n~Qtoo\r\n",
       "INTRO.chp:3: unknown code \"~Q\": the player shows \"Q\""},
      {"#QM,A,q,2\r\nYes\r\n@1\r\n@Cq\r\n@2\r\n#QM,C\r\n@1\r\n",
       "INTRO.chp:6: the marker @Cq is missing"},
      {"#QM,A,q,2\r\n@1\r\nNo\r\n@1\r\n", "INTRO.chp:1: the marker @2 is missing"},
      {"#QM,A,q,7\r\n", "INTRO.chp:1: \"#QM,A\" offers 1 to 6 choices, not 7"},
      {"#QM,A,q,1\r\nYes\r\n@1\r\n#QM,L\r\n", "INTRO.chp:4: the marker @Qq is missing"},
      {"#QT,Q,NOQUIZ\r\n", "INTRO.chp:1: the quiz file NOQUIZ.LNQ does not exist"},
      {"#IBROKEN\r\n", "BROKEN.INC: damaged or not an include file the player reads"},
      {"#Vhello\r\n",
       "INTRO.chp:1: no voice recording hello.wav, hello.voc, hello.unc, hello.ula or hello.voi "
       "is there: the player plays nothing"},
      {"#Vsaid\r\n", ""},  // SAID.VOC, found in any letter case
      {"#QT,T,\\LESSON\\NOTEST.LNT\r\n", "INTRO.chp:1: the test file NOTEST.LNT does not exist"},
      {"#SK,X,1\r\n", "INTRO.chp:1: unknown command \"#SK,X\": the player ignores this line"},
      {"#SK,R,Q,1\r\n",
       "INTRO.chp:1: \"#SK,R\" has no way to show the slot \"Q\": the player ignores this line"},
      {"#SK,R,M,1\r\n",  // an effect only for a part
       "INTRO.chp:1: \"#SK,R\" has no way to show the slot \"M\": the player ignores this line"},
      {"#SK,P,X,1,1,1,80,25\r\n",
       "INTRO.chp:1: \"#SK,P\" has no way to show the part \"X\": the player ignores this line"},
      {"#SK,V,1,X,Title\r\n",
       "INTRO.chp:1: \"#SK,V\" has no kind of screen \"X\": the player ignores this line"},
      {"#SS,X,1,5,80,24,20\r\n",
       "INTRO.chp:1: \"#SS\" has no direction \"X\": the player ignores this line"},
      {"#SS,\r\n",
       "INTRO.chp:1: \"#SS\" needs a direction after its comma: the player ignores this line"},
      {"#HP,B,U,5,5\r\n",
       "INTRO.chp:1: \"#HP\" has no kind of arrow \"B\": the player ignores this line"},
      {"#HP,A,X,5,5\r\n",
       "INTRO.chp:1: \"#HP,A\" has no direction \"X\": the player ignores this line"},
      {"#SK,S,1\r\n#SK,R,L,1\r\n#SK,R,N,1\r\n#SK,P,M,1,2,1,1,80,25\r\n#SK,P,N,1,1,1,9,9,5,5\r\n"
       "#SK,V,2\r\n#SK,N\r\n#SK,V,3,T,Title\r\n#SK,N\r\n#SK,M,1\r\n#SK,D,1\r\n"
       "#SS,U,1,5,80,24,20\r\n#HP,T,R,5,5\r\n#Vsaid /R\r\n#Vsaid /M said\r\n",
       ""},
      // Sub-commands of a command set the lesson does not have, then the same
      // lines under the sets that have them.
      {"#SK,P,M,1,2,1,1,80,25\r\n",
       "INTRO.chp:1: \"#SK,P\" is not in this lesson's command set (format 14): "
       "the player ignores it",
       14},
      {"#QR,E\r\n",
       "INTRO.chp:1: \"#QR\" is not in this lesson's command set (format 14): "
       "the player ignores it",
       14},
      {"#HM,0,1,1,10,10\r\n",
       "INTRO.chp:1: \"#HM\" is not in this lesson's command set (format 14): "
       "the player ignores it",
       14},
      {"#SP,C,1,1,10,10,20,5\r\n",
       "INTRO.chp:1: \"#SP\" is not in this lesson's command set (format 14): "
       "the player ignores it",
       14},
      {"#BS,10,5,70,10,2,0,1,1,14,1\r\nIn a box\r\n",
       "INTRO.chp:1: \"#BS\" is not in this lesson's command set (format 4): "
       "the player ignores it",
       4},
      {"#ET\r\n",
       "INTRO.chp:1: \"#ET\" is not in this lesson's command set (format 4): "
       "the player ignores it",
       4},
      {"#SK,V,2\r\n",
       "INTRO.chp:1: \"#SK,V\" is not in this lesson's command set (format 4): "
       "the player ignores it",
       4},
      {"#SK,N\r\n",
       "INTRO.chp:1: \"#SK,N\" is not in this lesson's command set (format 4): "
       "the player ignores it",
       4},
      {"#SK,M,1\r\n",
       "INTRO.chp:1: \"#SK,M\" is not in this lesson's command set (format 4): "
       "the player ignores it",
       4},
      {"#SK,P,M,1,2,1,1,80,25\r\n#QR,E\r\n#HM,0,1,1,10,10\r\n#SP,C,1,1,10,10,20,5\r\n", "", 5},
      {"#BS,10,5,70,10,2,0,1,1,14,1\r\nIn a box\r\n#ET\r\n#SK,V,2\r\n#SK,N\r\n#SK,M,1\r\n", "", 14},
      {"#ET\r\n", "", 2},
      {"#Vhello /R\r\n",
       "INTRO.chp:1: no voice recording hello.WAV, hello.VOC, hello.UNC or hello.ULA is there: "
       "the player plays nothing"},
      {"#Vsaid /M gone said\r\n",
       "INTRO.chp:1: no voice recording gone.WAV, gone.VOC, gone.UNC or gone.ULA is there: "
       "the player leaves it out of the sequence"},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so that no file of one case can satisfy a reference in the next.
    test::TempDir dir;
    writeLesson(dir, c.chapter, c.format);
    // Both extra files are there in every case, though few chapters name them. The cases that
    // expect no problem show that a damaged include file is not reported unless a chapter includes
    // it.
    dir.write("BROKEN.INC", "\x03\x49\x06\x43 cut short");
    // An empty file is enough, since the recording is only looked for by name. "#Vsaid" has to
    // find it although the case of the letters differs.
    dir.write("SAID.VOC", "");
    std::vector<std::string> expected;
    // Cuts the expected text at its line feeds. With 10 characters and a line feed at 4, the first
    // piece is 0 to 3 and the next starts at 5; there find gives npos, min turns that into 10, the
    // piece is 5 to 9, and 11 ends the loop. An empty text never enters the loop and leaves an
    // empty list, which means no problem.
    for (size_t at = 0; at < c.expected.size();) {
      const size_t end = std::min(c.expected.find('\n', at), c.expected.size());
      expected.push_back(c.expected.substr(at, end - at));
      at = end + 1;
    }
    // The chapter is printed on a failure, as the table's cases have no names of their own.
    EXPECT_EQ(problemsOf(dir), expected) << c.chapter;
  }
}

// A scrambled chapter that our own pair does not read as chapter text is
// reported where ours fails: with the pair the player finds instead, or as
// text no pair reads. A chapter of ours, divider lines and all, is not.
TEST(LessonCheck, AChapterOurPairDoesNotReadIsReported) {
  const std::string script = "#TParts\r\nThe processor runs the program.\r\n#D0\r\n";
  const std::string rule = std::string(78, '=') + "\r\n";
  std::string error;
  // Scrambled with the pair 140,60 in place of the default one. The checker first fails with 1,2
  // and must then name this pair, found from the bytes alone.
  const auto other = scrambleChapter(script, ScrambleForm::Newer, error, 1, {140, 60});
  // The default pair, with three lines of 78 equal signs before the script. Such long runs of one
  // character must not make the checker doubt the pair.
  const auto ours = scrambleChapter(rule + rule + rule + script, ScrambleForm::Newer, error);
  ASSERT_TRUE(other && ours) << error;
  // Text that no pair can read: a fixed start, then pseudo-random bytes. They must be the same on
  // every run, because the expected message names the exact character and column; another start
  // value or another filter below would change both.
  std::string noise = "\x03\x43\x9c\x50\r\n";
  uint32_t x = 3;
  for (int i = 0; i < 2000; ++i) {
    // A linear congruential step in uint32_t, where overflow wraps around by definition and so
    // gives the same sequence on every machine.
    x = x * 1103515245u + 12345u;
    // Takes bits 16 to 23, as the low bits of such a generator repeat after a short period. The
    // first step gives 3 * 1103515245 + 12345 = 3310558080; shifted right by 16 that is 50515,
    // whose low byte is 83, the letter S.
    const auto byte = static_cast<char>(x >> 16);
    // Line ends are left out, so all the noise stays on one line, and somewhat fewer than 2000
    // bytes may be added.
    if (byte != '\r' && byte != '\n') noise += byte;
  }
  struct Case {
    std::string chapter;
    // Only the first problem is compared, since text read with the wrong offsets can bring further
    // ones that this test does not pin down. Empty means that there must be none at all.
    std::string expected;  // the first problem
  };
  const Case cases[] = {
      {{other->begin(), other->end()},
       "INTRO.chp:1: character 26 in column 2 is no chapter text with the offsets 1,2, so the "
       "player descrambles the chapter with 140,60, found from its bytes"},
      {{ours->begin(), ours->end()}, ""},
      {noise,
       "INTRO.chp:1: character 27 in column 14 is no chapter text with any offsets; the "
       "player descrambles the chapter with its own 1,2"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    writeLesson(dir, c.chapter);
    const auto problems = problemsOf(dir);
    if (c.expected.empty()) {
      // The message after << is evaluated only when the expectation fails, that is when the list
      // has an element, so front() is not called on an empty list.
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      // ASSERT and not EXPECT: it leaves the test here if nothing was reported, before front()
      // would read from an empty list.
      ASSERT_FALSE(problems.empty());
      EXPECT_EQ(problems.front(), c.expected);
    }
  }
}

// Chapters reached through the menu are read too, found in the letter case
// the player finds them; a sound lesson has no problem at all.
TEST(LessonCheck, ChaptersOfTheMenuAreReadAndASoundLessonHasNoProblem) {
  test::TempDir dir;
  // One reference of each of several kinds, all of which can be resolved: a hypertext word, a
  // marker, a screen and a menu. "#MMENU" is the only way from here to the chapter ONE.
  writeLesson(dir,
              "#EF,15,1\r\n#THello\r\n#C5,R6\r\n~Y~IA |Modem|~E\r\n@Jback\r\n#GT,Title\r\n"
              "#JJ,back\r\n#MMENU\r\n");
  build(dir, "MENU.MNU", "; lnkit mnu\nentry-1-text \"One\"\nentry-1-chapter \"ONE\"\n");
  // The menu says ONE and the file is called one.chp, so the check must find it without regard to
  // letter case.
  dir.write("one.chp", "#C1,R1\r\nFine.\r\n");
  EXPECT_EQ(problemsOf(dir), std::vector<std::string>{});
  // The proof that the chapter was read at all: an empty list would also come from a check that
  // did not follow the menu. The problem carries the file's name as it is in the folder, not as
  // the menu writes it.
  dir.write("one.chp", "#EF,15,1\r\n~\r\n");
  EXPECT_EQ(problemsOf(dir), std::vector<std::string>{"one.chp:2: a \"~\" at the end of the line"});
}

// A menu entry whose chapter is missing: at the line of the menu's text
// source beside it, or by its number when there is none or it says otherwise.
TEST(LessonCheck, AMenuEntrysMissingChapterIsFoundAtItsLine) {
  test::TempDir dir;
  writeLesson(dir, "#MMENU\r\n");
  const std::string menu =
      "; lnkit mnu\nentry-1-text \"One\"\nentry-1-chapter \"ONE\"\nentry-2-text \"Two\"\n"
      "entry-2-chapter \"GONE\"\n";
  build(dir, "MENU.MNU", menu);
  // The first entry's chapter exists, so only entry 2 can be reported.
  dir.write("ONE.chp", "Fine.\r\n");
  // With just the built menu in the folder there is no source line to point to, and the entry's
  // number stands in for it.
  EXPECT_EQ(problemsOf(dir), std::vector<std::string>{
                                 "MENU.MNU: entry 2: the chapter GONE does not exist (GONE.chp)"});
  // The very text the menu was built from. Its entry-2-chapter stands on the fifth line, counting
  // the format line as the first, hence the :5 below.
  dir.write("MENU.MNU.txt", menu);
  EXPECT_EQ(problemsOf(dir),
            std::vector<std::string>{"MENU.MNU.txt:5: the chapter GONE does not exist (GONE.chp)"});
  // This source gives entry 2 the chapter OTHER while the built menu says GONE. Its line would
  // mislead, so the report goes back to the entry's number.
  dir.write("MENU.MNU.txt", "; lnkit mnu\nentry-2-chapter \"OTHER\"\n");  // not what was built
  EXPECT_EQ(problemsOf(dir), std::vector<std::string>{
                                 "MENU.MNU: entry 2: the chapter GONE does not exist (GONE.chp)"});
}

// One file on its own: a chapter with the configuration beside it (whose
// own files are not its problems), a chapter with none, a menu, a help file
// and a damaged quiz file.
TEST(LessonCheck, OneFileIsCheckedOnItsOwn) {
  test::TempDir dir;
  // The faulty "#9" is in INTRO.chp on purpose: it must not show up when another file of the
  // folder is checked alone.
  writeLesson(dir, "#9\r\n");
  dir.write("OTHER.chp", "A |modem| and a |mouse|\r\n#JF,NEXT\r\n#SK,M,1,99\r\n");
  const auto problemsOfFile = [](const std::string& path) {
    std::vector<std::string> out;
    for (const auto& problem : checkLessonFile(path)) out.push_back(problemText(problem));
    return out;
  };
  EXPECT_EQ(problemsOfFile(dir.path("OTHER.chp")),
            (std::vector<std::string>{
                "OTHER.chp:1: the hypertext file has no page \"mouse\"",
                "OTHER.chp:3: #SK,M: effect 99 is none of the effects 1 to 14: the player shows "
                "nothing",
                "OTHER.chp:2: the chapter NEXT does not exist (NEXT.chp)"}));
  test::TempDir alone;
  alone.write("LONE.chp", "A |modem|\r\n#GT,Title\r\n#SK,P,M,1,2,1,1,80,25\r\n~Q\r\n");
  EXPECT_EQ(problemsOfFile(alone.path("LONE.chp")),
            std::vector<std::string>{"LONE.chp:4: unknown code \"~Q\": the player shows \"Q\""});
  // Entry 1 leads to LONE.chp, which has a fault of its own. That fault is not the menu's, so only
  // the missing GONE is listed.
  build(alone, "MENU.MNU",
        "; lnkit mnu\nentry-1-text \"One\"\nentry-1-chapter \"LONE\"\n"
        "entry-2-text \"Two\"\nentry-2-chapter \"GONE\"\n");
  EXPECT_EQ(
      problemsOfFile(alone.path("MENU.MNU")),
      std::vector<std::string>{"MENU.MNU: entry 2: the chapter GONE does not exist (GONE.chp)"});
  // The page's string "#PFANFARE" is looked up as FANFARE.MUS, a file this folder does not have.
  build(alone, "HELP.hlp", "; lnkit page-file\npage - - Tune\n| #PFANFARE\n");
  EXPECT_EQ(problemsOfFile(alone.path("HELP.hlp")),
            std::vector<std::string>{"HELP.hlp: the page \"Tune\" plays the music file "
                                     "\"FANFARE.MUS\", which does not exist"});
  // Two bytes are too short for a quiz file; the damage is reported as a problem with no line
  // number.
  alone.write("BAD.LNQ", "\x03\x51");
  EXPECT_EQ(problemsOfFile(alone.path("BAD.LNQ")),
            std::vector<std::string>{"BAD.LNQ: damaged or not a file the player reads"});
  // Given the configuration, the same function checks the lesson it describes: now the "#9" of
  // INTRO.chp counts. OTHER.chp and its three faults stay out, as nothing in the lesson leads
  // there.
  EXPECT_EQ(problemsOfFile(dir.path("TUT.CNF")),
            std::vector<std::string>{
                "INTRO.chp:1: unknown command \"#9\": the player ignores this line"});
}

// A help or hypertext page of media strings: the tune it plays must be
// there, under the name the player makes of the string.
TEST(LessonCheck, TunesOfPageFilesAreLookedFor) {
  test::TempDir dir;
  writeLesson(dir, "A |modem| and a |tune|\r\n");
  dir.write("FANFARE.MUS", "T120 O4 C D E\r\n");
  // Replaces the page file that writeLesson made, which has no page Tune, so this must come after
  // it. The string has no extension and is completed to FANFARE.MUS, which exists.
  build(dir, "WORDS.hyp",
        "; lnkit page-file\npage - - Modem\n|MODEM\npage - - Tune\n| #PFANFARE\n");
  EXPECT_EQ(problemsOf(dir), std::vector<std::string>{});
  // The blank after "#P" is kept as part of the name, and the extension already there is not added
  // again. The name looked for is " FANFARE.MUS" with its blank, so the tune counts as missing
  // although FANFARE.MUS is there.
  build(dir, "WORDS.hyp",
        "; lnkit page-file\npage - - Modem\n|MODEM\npage - - Tune\n| #P FANFARE.MUS\n");
  EXPECT_EQ(problemsOf(dir),
            std::vector<std::string>{"WORDS.hyp: the page \"Tune\" plays the music file "
                                     "\" FANFARE.MUS\", which does not exist"});
}

// Runs the built lnkit program itself, to fix its exit codes and its exact output, which the tests
// above do not reach.
TEST(LessonCheck, TheCommandLineSaysWhetherAnythingWasFound) {
  test::TempDir dir;
  writeLesson(dir, "#9\r\n~Q\r\n");
  // Runs "lnkit check" through the shell and returns its exit code. ARGS is pasted in without
  // quotes, so it can hold a path and an option together. The output file is written anew by each
  // run and must be read before the next one.
  const auto run = [&](const std::string& args) {
    const std::string command =
        std::string(LP_LNKIT_BIN) + " check " + args + " >" + dir.path("out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    // A shell that did not exit normally gives -1, which matches none of the codes expected here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run(dir.path()), 1);  // the folder's one configuration
  EXPECT_EQ(dir.read("out.txt"),
            "INTRO.chp:1: unknown command \"#9\": the player ignores this line\n"
            "INTRO.chp:2: unknown code \"~Q\": the player shows \"Q\"\n"
            "2 problems\n");
  // --quiet drops the problem lines and keeps the count; the exit code is the same.
  EXPECT_EQ(run(dir.path("TUT.CNF") + " --quiet"), 1);
  EXPECT_EQ(dir.read("out.txt"), "2 problems\n");
  // One problem left, for the singular in the last line: "1 problem".
  dir.write("INTRO.chp", "~Q\r\n");
  EXPECT_EQ(run(dir.path("TUT.CNF")), 1);
  EXPECT_EQ(dir.read("out.txt"),
            "INTRO.chp:1: unknown code \"~Q\": the player shows \"Q\"\n1 problem\n");
  // A clean lesson: nothing, quiet or not, as linters do.
  dir.write("INTRO.chp", "Fine.\r\n");
  for (const char* quiet : {"", " --quiet"}) {
    EXPECT_EQ(run(dir.path("TUT.CNF") + quiet), 0) << quiet;
    EXPECT_EQ(dir.read("out.txt"), "") << quiet;
  }
  // A configuration that does not exist gives 1 as well, the same code as a lesson with errors.
  EXPECT_EQ(run(dir.path("NONE.CNF")), 1);
  // A warning is printed as one, and only errors make the exit code.
  dir.write("INTRO.chp", "@Qq\r\n#QM,A,q,1\r\nYes\r\n@1\r\n#C5,R12\r\nAgain.\r\n#QM,L\r\n");
  // The warning still counts in the "1 problem" of the output, so a script has to go by the exit
  // code, not by whether anything was printed.
  EXPECT_EQ(run(dir.path("TUT.CNF")), 0);
  EXPECT_EQ(dir.read("out.txt"),
            "INTRO.chp:7: warning: \"#QM,L\" asks again over the answer's text: nothing between "
            "@Qq and the question erases it\n1 problem\n");
  dir.write("INTRO.chp", "#9\r\n");
  // A path to a chapter in place of a configuration checks that file alone, with the same output
  // and exit code as for a lesson.
  EXPECT_EQ(run(dir.path("INTRO.chp")), 1);  // a chapter on its own
  EXPECT_EQ(dir.read("out.txt"),
            "INTRO.chp:1: unknown command \"#9\": the player ignores this line\n1 problem\n");
}

}  // namespace
}  // namespace lp
