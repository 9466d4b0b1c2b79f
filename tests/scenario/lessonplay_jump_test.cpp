// Markers and jumps in whole lessons: labels, return markers, the jump-back
// stack, chains to other chapter files, the resume file across runs, and each
// message of the jumps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"
#include "tools/lnkit/chapter_writer.h"

namespace lp::test {
namespace {

// The text rows of a screen, blanks trimmed, empty rows left out, joined by "/".
std::string shownText(const Snapshot& s) {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string row = s.row(r);
    row.erase(row.find_last_not_of(' ') + 1);
    if (row.empty()) continue;
    if (!out.empty()) out += '/';
    out += row;
  }
  return out;
}

TEST(LessonplayJumps, EachJumpContinuesAfterItsMarker) {
  const struct {
    const char* script;
    const char* shown;
  } cases[] = {
      // Labels are whole lines compared exactly: a blank before the label does not match.
      {"#JJ,intro\nA\n@J intro\nB\n@Jintro\nX", "X"},
      {"#JJ,Intro\nA\n@Jintro\nB\n@JIntro\nX", "X"},
      // "#JP" with a label makes it the return marker first.
      {"#JP,step1\nA\n@Pstep2\nB\n@Pstep1\nX", "X"},
      // A jump label is passed over like a comment when the dispatcher runs past it.
      {"A\n@Jlabel\nB", "A/B"},
      // "#JL" stacks the back label; "#JR" returns to it.
      {"#JL,help,back\nA\n@Jback\nY\n#D0\n@Jhelp\nX\n#JR", "X/Y"},
      // Two levels come back in reverse order.
      {"#JL,one,back1\n@Jback1\nB1\n#D0\n@Jone\n#JL,two,back2\n@Jback2\nB2\n#JR\n@Jtwo\nT\n#JR",
       "T/B2/B1"},
      // After "#JZ" the return marker is empty: "#JP" looks for "@P" alone.
      {"@Pstep\n#JZ\n#JP\nA\n@Pstep\nB\n@P\nX", "X"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(c.script);
    EXPECT_EQ(shownText(r.last()), c.shown) << c.script;
    EXPECT_FALSE(r.traceHas("message")) << c.script;
  }
}

TEST(LessonplayJumps, JumpsAreOnlyForTheAdvancedCommandSet) {
  Lesson lesson;
  const RunResult r = lesson.play("#JJ,intro\nA\n@Jintro\nX", "", 14);
  EXPECT_EQ(shownText(r.last()), "A/X");
}

TEST(LessonplayJumps, ReturnMarkerPassedIsWhereJumpBackLands) {
  Lesson lesson;
  // Each pass writes one row lower: the second X shows the return.
  const RunResult r = lesson.play("A\n@Pstep3\nX\n#D0\n#JP", "Enter");
  EXPECT_EQ(shownText(r.last()), "A/X/X");
  EXPECT_EQ(r.exitCode, 3);  // waiting at "#D0" again when the keys ran out
}

TEST(LessonplayJumps, LabelOnTheLastLineEndsTheChapter) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", "#JJ,end\n#D0\n@Jend");
  const RunResult r = lesson.run("");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(r.traceHas("message"));
  EXPECT_FALSE(r.traceHas("end-of-input"));
}

TEST(LessonplayJumps, LabelsAreFoundInScrambledChapters) {
  Lesson lesson;
  lesson.config();
  std::string error;
  const auto bytes = scrambleChapter("A\n#JJ,far\nB\n@Jfar\nX\n#D0\n", ScrambleForm::Older, error);
  ASSERT_TRUE(bytes) << error;
  lesson.dir.write("START.chp", *bytes);
  EXPECT_EQ(shownText(lesson.run("").last()), "A/X");
}

TEST(LessonplayJumps, MistakesShowTheirMessageAndEndTheChapter) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"#JJ,nowhere", "The marker @Jnowhere is missing."},
      {"#JJ", "The marker @J is missing."},
      {"#JP,gone", "The marker @Pgone is missing."},
      {"#JL,help", "Problem - Jump markerhelp is incorrect."},
      {"#JL,help,back", "The marker @Jhelp is missing."},
      {"#JR", "Problem - one of the Jump Back labels is missing."},
      {"#JL,a,b\n@Jb\n#JR\n@Ja\n#JR", "Problem - one of the Jump Back labels is missing."},
      {"#JL,a,\n@Ja\n#JR", "Problem - one of the Jump Back labels is missing."},
      {"#JS,bookmark.txt", "Problem with the #JS,filename,subroutine Command."},
      {"#JS,bookmark.txt,", "Problem with the #JS,filename,subroutine Command."},
      {"#JS,book*.txt,resume\n@Pstep\n#JX", "Wild cards are not supported."},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r = lesson.play(std::string(c.script) + "\nAFTER", "Enter");
    EXPECT_TRUE(traceHasLine(r, std::string("message ") + c.message)) << c.script;
    // The chapter ended at the message: the "#D0" at its end never waited.
    EXPECT_FALSE(r.traceHas("end-of-input")) << c.script;
    EXPECT_EQ(r.exitCode, 0) << c.script;
  }
}

TEST(LessonplayJumps, ChainGoesOnWithTheFirstLineOfTheNamedChapter) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", "A\n#JF,NEXT\nB");
  lesson.chapter("NEXT.chp", "X\n#D0");
  EXPECT_EQ(shownText(lesson.run("").last()), "A/X");
}

TEST(LessonplayJumps, ChainToAMissingChapterEndsWithTheReadersMessage) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", "#JF,GONE\nB\n#D0");
  const RunResult r = lesson.run("Enter");
  EXPECT_TRUE(traceHasLine(r, "message I cannot find the file GONE"));
  // No menu was loaded, so the program ends because of the missing chapter.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.errors, "lessonplay: GONE: not found\n");
}

// One chapter for both runs: the first run passes "@Pstep2" and writes the
// resume file; the second finds it and resumes there through "@Jresume".
constexpr const char* kResumeChapter =
    "#JS,bookmark.txt,resume\nFIRST\n@Pstep2\nSTEP2\n#JX\n#D0\n#X\n"
    "@Jresume\nRESUMED\n#D0\n#JP";

TEST(LessonplayJumps, ResumeFileBringsTheNextRunBackToTheLastReturnMarker) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", kResumeChapter);

  const RunResult first = lesson.run("");
  EXPECT_EQ(shownText(first.last()), "FIRST/STEP2");
  EXPECT_EQ(lesson.dir.read("bookmark.txt"), "step2\r\n");

  const RunResult second = lesson.run("Enter");
  EXPECT_EQ(shownText(second.last()), "RESUMED/STEP2");
}

TEST(LessonplayJumps, ResumeFileWithAnEmptyFirstLineIsNoPlaceToResume) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp", kResumeChapter);
  lesson.dir.write("bookmark.txt", "\r\nstep2\r\n");
  EXPECT_EQ(shownText(lesson.run("").last()), "FIRST/STEP2");
}

TEST(LessonplayJumps, ClearingTheResumeFileRemovesIt) {
  Lesson lesson;
  lesson.dir.write("bookmark.txt", "step2\r\n");
  const RunResult r = lesson.play("#JS,bookmark.txt,resume\n@Jresume\nR\n#JZ\n#JX");
  EXPECT_EQ(shownText(r.last()), "R");
  // "#JZ" deleted the file and emptied the return marker, which "#JX" wrote again.
  EXPECT_EQ(lesson.dir.read("bookmark.txt"), "\r\n");
}

// The resume file is written ("#JX", Quit) and deleted ("#JZ") only inside
// the lesson's folder or a --drive folder; reading it is not limited.
TEST(LessonplayJumps, ResumeFileStaysInsideTheLessonsFolders) {
  namespace fs = std::filesystem;
  TempDir outside;
  const std::string out = outside.path();
  const struct {
    std::string name;     // the resume file as the chapter names it
    std::string written;  // where it lands when allowed (empty: refused)
  } cases[] = {
      {"..\\OUT.RES", ""},
      {"SUB/../IN.RES", ""},
      {out + "/OUT.RES", ""},
      {"LINK\\OUT.RES", ""},  // LINK leads outside
      {"NUL", ""},
      {"lpt1.txt", ""},
      {"BOOK.RES", "BOOK.RES"},
      {"SUB\\BOOK.RES", "SUB/BOOK.RES"},
      {"D:\\BOOK.RES", "D/BOOK.RES"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config();
    lesson.dir.write("SUB/KEEP", "");
    fs::create_directory(lesson.dir.path("D"));
    fs::create_directory_symlink(out, lesson.dir.path("LINK"));
    lesson.chapter("START.chp", "#JS," + c.name + ",resume\n@Pstep\n#JX\nAFTER\n#D0");
    const bool refused = c.written.empty();
    const RunResult r =
        runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, refused ? "Enter" : "",
                   {"--drive", "D=" + lesson.dir.path("D")});
    EXPECT_EQ(traceHasLine(r, "message Illegal file name " + c.name), refused) << c.name;
    // A refusal ends the chapter at its message; an allowed write goes on to the "#D0".
    EXPECT_EQ(r.exitCode, refused ? 0 : 3) << c.name;
    if (!refused) {
      EXPECT_EQ(lesson.dir.read(c.written), "step\r\n") << c.name;
    }
    EXPECT_TRUE(fs::is_empty(out)) << c.name;
    EXPECT_FALSE(fs::exists(lesson.dir.path("../OUT.RES"))) << c.name;
    fs::remove(lesson.dir.path("../OUT.RES"));
  }
}

TEST(LessonplayJumps, ClearingAResumeFileOutsideTheLessonsFoldersIsRefused) {
  TempDir outside;
  outside.write("OUT.RES", "step\r\n");
  Lesson lesson;
  const std::string name = outside.path("OUT.RES");
  const RunResult r = lesson.play("#JS," + name + ",resume\n@Jresume\n#JZ\nAFTER", "Enter");
  EXPECT_TRUE(traceHasLine(r, "message Illegal file name " + name));
  EXPECT_EQ(outside.read("OUT.RES"), "step\r\n");  // read, but not deleted
  EXPECT_EQ(r.exitCode, 0);
}

// Jumps and chains without end never wait for input; the break still ends
// them, between two lines, on the break screen.
TEST(LessonplayJumps, ABreakEndsALessonThatLoopsWithoutEnd) {
  const struct {
    const char* start;
    const char* other;  // OTHER.chp, when the loop goes through it
  } cases[] = {
      {"@Jloop\nA\n#JJ,loop", nullptr},    {"A\n#JF,START", nullptr},
      {"A\n#JF,OTHER", "B\n#JF,START"},    {"@Pstep\nA\n#JP", nullptr},
      {"@Jtop\nA\n#JL,top,back", nullptr},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config();
    lesson.chapter("START.chp", c.start);
    if (c.other != nullptr) lesson.chapter("OTHER.chp", c.other);
    const RunResult r = lesson.run("Ctrl-Break snap Enter");
    EXPECT_EQ(r.exitCode, 255) << c.start;
    ASSERT_EQ(r.snapshots.size(), 1u) << c.start;
    EXPECT_NE(r.snapshots[0].row(12).find("BREAK KEY PRESSED"), std::string::npos) << c.start;
    EXPECT_TRUE(traceHasLine(r, "error 255")) << c.start;
  }
}

// The break is taken before the next line, not at the next wait: "B" is never written.
TEST(LessonplayJumps, ABreakReachesTheLessonBeforeItsNextLine) {
  Lesson lesson;
  const RunResult r = lesson.play("A\n#D0\nB", "\"x\" Ctrl-Break snap Enter");
  ASSERT_EQ(r.snapshots.size(), 1u);
  EXPECT_EQ(r.snapshots[0].text(1, 1, 1), "A");
  EXPECT_EQ(r.snapshots[0].text(1, 2, 1), " ");
  EXPECT_NE(r.snapshots[0].row(12).find("BREAK KEY PRESSED"), std::string::npos);
  EXPECT_EQ(r.exitCode, 255);
}

TEST(LessonplayJumps, WritingTheResumeFileNeedsAFileNamedFirst) {
  Lesson lesson;
  const RunResult r = lesson.play("@Pstep\n#JX\nA");
  EXPECT_EQ(shownText(r.last()), "A");
  EXPECT_FALSE(r.traceHas("message"));
}

TEST(LessonplayJumps, JumpLeavesThePageCountForGoingBack) {
  Lesson lesson;
  // Two pages counted, then a jump; Back returns to the page after the first "%".
  const RunResult r = lesson.play("A\n%\nB\n%\n#JJ,far\nNOT\n@Jfar\nC\n#WNP", "Left Enter");
  const Snapshot& s = r.last();
  EXPECT_EQ(s.text(1, 1, 1), "A");
  EXPECT_EQ(s.text(1, 2, 1), "B");
  EXPECT_EQ(s.text(1, 3, 1), "C");
  EXPECT_EQ(s.text(1, 4, 1), "B");
  EXPECT_EQ(s.text(1, 5, 1), "C");
}

TEST(LessonplayJumps, BackToAMissingBackMarkerEndsTheChapter) {
  Lesson lesson;
  const RunResult r = lesson.play("#JE,gone\nA\n#WNP", "Left Enter Enter");
  EXPECT_TRUE(traceHasLine(r, "message The marker @Pgone is missing."));
  EXPECT_EQ(r.exitCode, 0);
}

// The navigation bar's Back and Quit, and what the jumps give them.
TEST(LessonplayJumps, BackMarkerTakesTheFirstBackOnlyAndLaterBacksDoNothing) {
  Lesson lesson;
  // Left moves the bar's highlight from Next to Back.
  const RunResult r =
      lesson.play("#JJ,start\n@Phere\nBACKED\n#D0\n#WNP\n#X\n@Jstart\n#JE,here\nFIRST\n#WNP",
                  "Left Enter snap Enter Left Enter Enter");
  ASSERT_EQ(r.snapshots.size(), 2u);
  for (const Snapshot& s : r.snapshots) {
    EXPECT_EQ(s.text(1, 1, 5), "FIRST");
    EXPECT_EQ(s.text(1, 2, 6), "BACKED");
    // A page rewind would have run the chapter from its start again.
    EXPECT_EQ(s.text(1, 3, 5), "     ");
  }
  EXPECT_EQ(r.exitCode, 3);  // still waiting at the second bar
}

TEST(LessonplayJumps, QuitWritesTheResumeFileThatTheNextRunResumesFrom) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp",
                 "#JS,bookmark.txt,resume\n@Pstep1\nONE\n#W\n@Pstep2\nTWO\n#W\n#X\n"
                 "@Jresume\nRESUMED\n#D0\n#JP");
  // Next on the first page, then Quit (Left from Next) on the second.
  const RunResult first = lesson.run("Enter Left Enter");
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(lesson.dir.read("bookmark.txt"), "step2\r\n");

  const RunResult second = lesson.run("Enter");
  EXPECT_EQ(second.last().text(1, 1, 7), "RESUMED");
  EXPECT_EQ(second.last().text(1, 2, 3), "TWO");
}

TEST(LessonplayJumps, QuitGoesOnWithTheFollowOnChapter) {
  const struct {
    int formatByte;
    bool chained;
  } cases[] = {{5, true}, {14, false}};  // "@F" lines count with the advanced commands only
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config(static_cast<uint8_t>(c.formatByte));
    lesson.chapter("START.chp", "@FC:\\LESSON\\NEXT.CHP\nA\n#W");
    lesson.chapter("NEXT.chp", "X\n#D0");
    const RunResult r = lesson.run("Left Enter");
    EXPECT_EQ(r.exitCode, c.chained ? 3 : 0) << c.formatByte;
    if (c.chained) {
      EXPECT_EQ(r.last().text(1, 2, 1), "X");
    }
  }
}

}  // namespace
}  // namespace lp::test
