// Notes files and the printer in whole lessons: every "#QR" sub-command, the
// input lines' place, the printer ready, not ready and failing, and appends
// that reach the file whole or not at all.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

constexpr const char* kNotReady = "message  The printer is not ready. ";

// A lesson with the advanced commands, played with EXTRA options.
RunResult playNotes(Lesson& lesson, const std::string& lines, const std::string& keys = "",
                    std::vector<std::string> extra = {}) {
  lesson.config(5);
  lesson.chapter("START.chp", lines + "\n#D0");
  return runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, keys, std::move(extra));
}

TEST(LessonplayNotes, AppendWritesOneDosLine) {
  Lesson lesson;
  lesson.dir.write("NOTES.TXT", "first\r\n");
  playNotes(lesson, "#QR,A,NOTES.TXT,Chapter 1, done\n#QR,A,NEW.TXT,x\n#QR,A,NOCOMMA\n#QR,A,,text");
  EXPECT_EQ(lesson.dir.read("NOTES.TXT"), "first\r\nChapter 1, done\r\n");
  EXPECT_EQ(lesson.dir.read("NEW.TXT"), "x\r\n");
  EXPECT_FALSE(std::filesystem::exists(lesson.dir.path("NOCOMMA")));
}

TEST(LessonplayNotes, RefusedNamesShowTheirMessageAndWriteNothing) {
  Lesson lesson;
  std::filesystem::create_directory(lesson.dir.path("SUB.TXT"));
  const RunResult r = playNotes(lesson, "#QR,A,N*.TXT,x\n#QR,A,SUB.TXT,x", "Enter Enter");
  EXPECT_TRUE(traceHasLine(r, "message Wild cards are not supported."));
  EXPECT_TRUE(traceHasLine(r, "message Illegal file name SUB.TXT"));
  EXPECT_TRUE(std::filesystem::is_directory(lesson.dir.path("SUB.TXT")));
}

// The DOS spelling of a host path: "\\" for "/".
std::string dosPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

TEST(LessonplayNotes, NamesLeadingOutOfTheLessonsDrivesAreRefused) {
  TempDir outside;
  outside.write("KEEP.TXT", "kept\r\n");
  const std::string keep = dosPath(outside.path("KEEP.TXT"));
  const std::string sibling = "..\\" + outside.dir().filename().string() + "\\KEEP.TXT";
  const std::vector<std::string> refused = {
      "#QR,A," + keep + ",x", "#QR,A," + sibling + ",x", "#QR,D," + keep,
      "#QR,D," + sibling,     "#QR,S," + keep,           "#QR,C," + keep + ",COPY.TXT",
      "#QR,C,IN.TXT," + keep, "#QR,P," + keep,           "#QR,I," + keep,
      "#QR,T,,1," + keep,     "#QR,A,LINK.TXT,x",
  };
  for (const std::string& command : refused) {
    Lesson lesson;
    lesson.dir.write("IN.TXT", "in\r\n");
    std::filesystem::create_symlink(outside.path("KEEP.TXT"), lesson.dir.path("LINK.TXT"));
    const RunResult r = playNotes(lesson, "#C1,R3\n" + command, "\"typed\" Enter Enter Enter",
                                  {"--printer", lesson.dir.path("printer.out")});
    EXPECT_TRUE(r.traceHas("message Illegal file name ")) << command;
    EXPECT_EQ(outside.read("KEEP.TXT"), "kept\r\n") << command;
    EXPECT_FALSE(std::filesystem::exists(lesson.dir.path("COPY.TXT"))) << command;
    EXPECT_EQ(lesson.dir.read("printer.out"), "") << command;
    EXPECT_FALSE(r.traceHas("print")) << command;
    EXPECT_EQ(r.exitCode, 0) << command;
  }

  // A folder given as a drive is the lesson's, and so is a name that goes
  // out of a folder and back into the lesson's.
  Lesson lesson;
  std::filesystem::create_directory(lesson.dir.path("SUB"));
  const RunResult r = playNotes(lesson, "#QR,A,D:KEEP.TXT,more\n#QR,A,SUB\\..\\IN.TXT,in", "",
                                {"--drive", "D=" + outside.path()});
  EXPECT_FALSE(r.traceHas("message"));
  EXPECT_EQ(outside.read("KEEP.TXT"), "kept\r\nmore\r\n");
  EXPECT_EQ(lesson.dir.read("IN.TXT"), "in\r\n");
}

// A folder as it stands: its names, each file's bytes, and its modification
// time, which making or removing a file in it changes.
std::vector<std::string> folderState(const std::filesystem::path& dir) {
  std::vector<std::string> state;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    state.push_back(e.path().filename().string() + "=" +
                    std::string(std::istreambuf_iterator<char>(in), {}));
  }
  std::sort(state.begin(), state.end());
  state.push_back(std::to_string(std::filesystem::last_write_time(dir).time_since_epoch().count()));
  return state;
}

// Every "#QR" letter that names a file, with names leading out above the
// lesson's folder, by an absolute name and through a linked folder: the
// message, and nothing made, changed or removed outside, not for a moment
// (the folder's time stays), a file already there of that name included.
TEST(LessonplayNotes, NamesLeadingOutTouchNothingOutside) {
  TempDir outside;
  outside.write("KEEP.TXT", "kept\r\n");
  const std::string sibling = "..\\" + outside.dir().filename().string() + "\\";
  const std::vector<std::string> names = {
      sibling + "NEW.TXT",  dosPath(outside.path("NEW.TXT")),  "OUTDIR\\NEW.TXT",
      sibling + "KEEP.TXT", dosPath(outside.path("KEEP.TXT")), "OUTDIR\\KEEP.TXT",
  };
  std::filesystem::last_write_time(
      outside.dir(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
  const std::vector<std::string> before = folderState(outside.dir());
  for (const std::string& name : names) {
    for (const std::string& command : {"#QR,A," + name + ",x", "#QR,I," + name, "#QR,T,,1," + name,
                                       "#QR,S," + name, "#QR,C," + name + ",COPY.TXT",
                                       "#QR,C,IN.TXT," + name, "#QR,P," + name, "#QR,D," + name}) {
      Lesson lesson;
      lesson.dir.write("IN.TXT", "in\r\n");
      std::filesystem::create_directory_symlink(outside.dir(), lesson.dir.path("OUTDIR"));
      const RunResult r = playNotes(lesson, "#C1,R3\n" + command, "\"typed\" Enter Enter Enter",
                                    {"--printer", lesson.dir.path("printer.out")});
      EXPECT_TRUE(traceHasLine(r, "message Illegal file name " + name)) << command;
      EXPECT_EQ(folderState(outside.dir()), before) << command;
      EXPECT_FALSE(std::filesystem::exists(lesson.dir.path("COPY.TXT"))) << command;
      EXPECT_EQ(lesson.dir.read("printer.out"), "") << command;
      EXPECT_EQ(r.exitCode, 0) << command;
    }
  }
}

// A link that stays inside the lesson's folders is written and read
// through, the link itself left standing; one that leads out is refused.
TEST(LessonplayNotes, LinksInsideTheLessonsFoldersAreFollowed) {
  TempDir outside;
  outside.write("KEEP.TXT", "kept\r\n");
  Lesson lesson;
  lesson.dir.write("IN.TXT", "in\r\n");
  lesson.dir.write("SUB/DEEP.TXT", "deep\r\n");
  std::filesystem::create_symlink("IN.TXT", lesson.dir.path("LINK.TXT"));
  std::filesystem::create_symlink("SUB/DEEP.TXT", lesson.dir.path("DEEP.TXT"));
  std::filesystem::create_directory_symlink("SUB", lesson.dir.path("SUBLINK"));
  std::filesystem::create_symlink(outside.path("KEEP.TXT"), lesson.dir.path("OUT.TXT"));
  const RunResult r = playNotes(lesson,
                                "#C1,R3\n#QR,A,LINK.TXT,one\n#QR,A,DEEP.TXT,two\n"
                                "#QR,A,SUBLINK\\NEW.TXT,three\n#QR,S,LINK.TXT\n"
                                "#QR,C,DEEP.TXT,LINK.TXT\n#QR,A,OUT.TXT,out",
                                "Enter");
  EXPECT_EQ(lesson.dir.read("IN.TXT"), "in\r\none\r\ndeep\r\ntwo\r\n");
  EXPECT_EQ(lesson.dir.read("SUB/NEW.TXT"), "three\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(lesson.dir.path("LINK.TXT")));
  EXPECT_EQ(r.last().text(1, 3, 3), "in ");
  EXPECT_EQ(r.last().text(1, 4, 3), "one");
  EXPECT_EQ(std::count_if(r.trace.begin(), r.trace.end(),
                          [](const std::string& l) { return l.starts_with("message "); }),
            1);
  EXPECT_TRUE(traceHasLine(r, "message Illegal file name OUT.TXT"));
  EXPECT_EQ(outside.read("KEEP.TXT"), "kept\r\n");
}

TEST(LessonplayNotes, TypeOneLineWithAndWithoutAccentKeys) {
  const struct {
    const char* command;
    const char* keys;
    const char* saved;
  } cases[] = {
      {"#QR,I,F,ME.TXT", R"("caf" F2 "e" "  " Enter)", "caf\x82\r\n"},
      {"#QR,I,ME.TXT", R"("caf" F2 "e" Enter)", "cafe\r\n"},
      {"#QR,I,,ME.TXT", "\"na\u00efve\" Enter", "na\x8Bve\r\n"},
      // An empty line still makes the file; Up does not end the entry.
      {"#QR,I,ME.TXT", R"(Up Enter)", ""},
      {"#QR,I,ME.TXT", R"("gone" Esc)", ""},
      {"#QR,I,ME.TXT", R"("kept" F10)", "kept\r\n"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    playNotes(lesson, c.command, c.keys);
    EXPECT_TRUE(std::filesystem::exists(lesson.dir.path("ME.TXT"))) << c.command << c.keys;
    EXPECT_EQ(lesson.dir.read("ME.TXT"), c.saved) << c.command << " " << c.keys;
  }
}

TEST(LessonplayNotes, AccentHelpAndTheMouseInAnEntryLine) {
  Lesson lesson;
  // F1 opens the table over the page, a mouse movement leaves it open, any
  // key closes it without typing; movements type nothing, a click is Enter.
  const RunResult r = playNotes(lesson, "#C5,R3\n#QR,I,F,ME.TXT\n#QR,I,F,NOT.TXT",
                                R"("ab" F1 snap mouse:up snap "z" snap mouse:left "c" click:1,1 )"
                                R"("gone" rclick:1,1)");
  ASSERT_GE(r.snapshots.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(r.snapshots[i].text(12, 20, 55),
              " Press the Function key, then second key for character.")
        << i;
    EXPECT_EQ(r.snapshots[i].attr(40, 15), 0x70) << i;
  }
  EXPECT_EQ(r.snapshots[2].text(5, 3, 4), "ab  ");
  EXPECT_EQ(r.snapshots[2].text(12, 20, 6), "      ");  // the page is back
  EXPECT_EQ(lesson.dir.read("ME.TXT"), "abc\r\n");
  // The right button is Esc: the line typed is dropped, the file made.
  EXPECT_TRUE(std::filesystem::exists(lesson.dir.path("NOT.TXT")));
  EXPECT_EQ(lesson.dir.read("NOT.TXT"), "");
}

TEST(LessonplayNotes, InputLinesStandAtColumnTwentyAtMost) {
  const struct {
    int cursorCol;
    int inputCol;
  } cases[] = {{1, 1}, {35, 20}, {80, 20}};
  for (const auto& c : cases) {
    Lesson lesson;
    const RunResult r =
        playNotes(lesson, "#EF,7,1\n#C" + std::to_string(c.cursorCol) + ",R6\n#QR,I,ME.TXT\nNEXT",
                  "\"abc\" snap Enter");
    ASSERT_GE(r.snapshots.size(), 2u);
    const Snapshot& typing = r.snapshots[0];
    EXPECT_EQ(typing.text(c.inputCol, 6, 3), "abc") << c.cursorCol;
    EXPECT_EQ(typing.cursorCol, c.inputCol + 3) << c.cursorCol;
    // The field's 60 columns in the text colours, nothing beyond.
    EXPECT_EQ(typing.attr(c.inputCol + 59, 6), 0x17) << c.cursorCol;
    EXPECT_EQ(typing.ch(c.inputCol + 59, 6), ' ') << c.cursorCol;
    // The next text line is one row lower, at the text cursor's column.
    EXPECT_EQ(r.last().text(c.cursorCol, 7, 1), "N") << c.cursorCol;
    EXPECT_EQ(lesson.dir.read("ME.TXT"), "abc\r\n");
  }
}

TEST(LessonplayNotes, TypeBlockOfLines) {
  const struct {
    const char* command;
    const char* keys;
    const char* saved;  // nullptr: no file
  } cases[] = {
      {"#QR,T,,3,ANSWERS.TXT", R"("one" Enter Enter Enter)", "one\r\n"},
      {"#QR,T,,3,ANSWERS.TXT", R"("one" Enter Enter "three" Enter)", "one\r\n\r\nthree\r\n"},
      // Up and Down move between the lines; F10 ends the entry.
      {"#QR,T,,3,ANSWERS.TXT", R"("a" Down "b" Up "A" F10)", "A\r\nb\r\n"},
      {"#QR,T,F,2,ANSWERS.TXT", R"(F5 "o" Enter "x" Esc)", "\x94\r\n"},
      {"#QR,T,3", R"("one" Enter Enter Enter)", nullptr},
      {"#QR,T,F,x,ANSWERS.TXT", "", nullptr},
      {"#QR,T,,0,ANSWERS.TXT", R"("only" Enter)", "only\r\n"},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    playNotes(lesson, c.command, c.keys);
    if (c.saved == nullptr) {
      EXPECT_FALSE(std::filesystem::exists(lesson.dir.path("ANSWERS.TXT"))) << c.command;
    } else {
      EXPECT_EQ(lesson.dir.read("ANSWERS.TXT"), c.saved) << c.command << " " << c.keys;
    }
  }
}

TEST(LessonplayNotes, TwentyFiveLinesAskedGiveTwentyOnRowsFourToTwentyThree) {
  Lesson lesson;
  std::string keys = "snap";
  for (int i = 0; i < 20; ++i) keys += " \"x\" Enter";
  const RunResult r = playNotes(lesson, "#C35,R10\n#QR,T,X,25\nNEXT", keys);
  ASSERT_GE(r.snapshots.size(), 2u);
  const Snapshot& s = r.snapshots[0];
  EXPECT_EQ(s.cursorCol, 20);
  EXPECT_EQ(s.cursorRow, 4);
  EXPECT_TRUE(s.cursorOn);
  // Twenty lines from row 4 to row 23.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(r.last().text(20, row, 1), row >= 4 && row <= 23 ? "x" : " ") << row;
  }
  // The next text line is below the last input line.
  EXPECT_EQ(r.last().text(35, 24, 4), "NEXT");
}

TEST(LessonplayNotes, ShowCopyAndDelete) {
  Lesson lesson;
  lesson.dir.write("A.TXT", "line one\r\nline two\n" + std::string(300, 'x') + "\r\n");
  lesson.dir.write("B.TXT", "b\r\n");
  std::filesystem::create_directory(lesson.dir.path("DIR.TXT"));
  const RunResult r =
      playNotes(lesson,
                "#C5,R3\n#QR,S,A.TXT\nAFTER\n#QR,C,A.TXT,B.TXT\n#QR,C,MISSING,C.TXT\n"
                "#QR,D,DIR.TXT\n#QR,S,MISSING.TXT\n#QR,D,A.TXT");
  const Snapshot& s = r.last();
  EXPECT_EQ(s.text(5, 3, 8), "line one");
  EXPECT_EQ(s.text(5, 4, 8), "line two");
  // A line is cut at 255 characters when read, and at 80 when shown.
  EXPECT_EQ(s.text(5, 5, 76), std::string(76, 'x'));
  EXPECT_EQ(s.text(1, 6, 4), "xxxx");
  EXPECT_EQ(s.text(5, 6, 5), "AFTER");
  EXPECT_EQ(lesson.dir.read("B.TXT"),
            "b\r\nline one\r\nline two\r\n" + std::string(255, 'x') + "\r\n");
  EXPECT_FALSE(std::filesystem::exists(lesson.dir.path("C.TXT")));
  EXPECT_TRUE(std::filesystem::is_directory(lesson.dir.path("DIR.TXT")));
  EXPECT_FALSE(std::filesystem::exists(lesson.dir.path("A.TXT")));
}

TEST(LessonplayNotes, ShowStopsAfterRowTwentyFour) {
  Lesson lesson;
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "L" + std::to_string(i) + "\r\n";
  lesson.dir.write("LONG.TXT", text);
  const RunResult r = playNotes(lesson, "#R20\n#QR,S,LONG.TXT\n#R25\n#QR,S,LONG.TXT");
  const Snapshot& s = r.last();
  EXPECT_EQ(s.text(1, 20, 3), "L1 ");
  EXPECT_EQ(s.text(1, 24, 3), "L5 ");
  EXPECT_EQ(s.text(1, 25, 3), "L1 ");
}

TEST(LessonplayNotes, PrintIndentsByTheCursorColumnAndEjects) {
  Lesson lesson;
  lesson.dir.write("P.TXT", "alpha\r\nbeta\r\n");
  const std::string out = lesson.dir.path("printer.out");
  const RunResult r =
      playNotes(lesson, "#C1\n#QR,P,P.TXT\n#C3\n#QR,P,P.TXT\n#QR,E", "", {"--printer", out});
  EXPECT_EQ(lesson.dir.read("printer.out"), " alpha\r\n beta\r\n   alpha\r\n   beta\r\n\f\r\n");
  EXPECT_TRUE(traceHasLine(r, "print 15"));
  EXPECT_TRUE(traceHasLine(r, "print 3"));
  EXPECT_FALSE(traceHasLine(r, kNotReady));
}

TEST(LessonplayNotes, PrinterNotReadyHeadlessAndAfterAFailingCommand) {
  Lesson lesson;
  lesson.dir.write("P.TXT", "alpha\r\n");
  const RunResult none = playNotes(lesson, "#QR,P,P.TXT\n#QR,E", "Enter Enter");
  EXPECT_EQ(std::count(none.trace.begin(), none.trace.end(), kNotReady), 2);
  EXPECT_FALSE(none.traceHas("print "));

  const std::string out = lesson.dir.path("piped.out");
  const RunResult piped =
      playNotes(lesson, "#QR,P,P.TXT", "", {"--printer", "|cat > '" + out + "'"});
  EXPECT_EQ(lesson.dir.read("piped.out"), " alpha\r\n");
  EXPECT_TRUE(traceHasLine(piped, "print 8"));

  // A command that fails is no success, and the printer stays not ready.
  const RunResult failing = playNotes(lesson, "#QR,P,P.TXT\n#QR,E", "Enter Enter",
                                      {"--printer", "|cat >/dev/null; exit 1"});
  EXPECT_EQ(std::count(failing.trace.begin(), failing.trace.end(), kNotReady), 2);
  EXPECT_FALSE(failing.traceHas("print "));
}

TEST(LessonplayNotes, UnknownSubLetterEndsTheProgramQuietly) {
  for (const char* line : {"#QR", "#QR,X", "#QR,a,F.TXT,x"}) {
    Lesson lesson;
    const RunResult r = playNotes(lesson, std::string(line) + "\nNOT SHOWN");
    EXPECT_EQ(r.exitCode, 0) << line;
    EXPECT_FALSE(r.traceHas("end-of-input")) << line;
  }
}

TEST(LessonplayNotes, NotesNeedTheAdvancedCommandsAndNoVirtualMode) {
  for (const int format : {14, 2, 1}) {
    Lesson lesson;
    lesson.config(static_cast<uint8_t>(format));
    lesson.chapter("START.chp", "#QR,A,N.TXT,x\n#D0");
    lesson.run("");
    EXPECT_FALSE(std::filesystem::exists(lesson.dir.path("N.TXT"))) << format;
  }
  // Drawn off the screen, a lesson writes no notes: the chapter stops there.
  Lesson lesson;
  const RunResult r = playNotes(lesson, "#SK,V,1\n#QR,A,V.TXT,x\n#SK,N\n#QR,A,N.TXT,x", "Enter");
  EXPECT_TRUE(traceHasLine(r, "message This command cannot be used in Virtual Mode."));
  EXPECT_FALSE(std::filesystem::exists(lesson.dir.path("V.TXT")));
  EXPECT_FALSE(std::filesystem::exists(lesson.dir.path("N.TXT")));
}

// A 16 KiB file system at DIR/DISK in a mount namespace of this (child)
// process only; false when none can be made here.
bool mountSmallDisk(const Lesson& lesson, unsigned long flags) {
  const std::string disk = lesson.dir.path("DISK");
  std::filesystem::create_directory(disk);
  if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0) return false;
  lesson.dir.write("DISK/NOTES.TXT", "kept\r\n");
  return flags == 0 || mount("none", disk.c_str(), nullptr, MS_REMOUNT | flags, nullptr) == 0;
}

// The disk filled up but for NOTES.TXT's last page, which the lesson's appends
// of 100 characters then fill: the one that no longer fits is not written in
// part. 0: as expected, 77: no file system could be made here, other values
// name what went wrong.
int appendToAFullDisk(Lesson& lesson) {
  if (!mountSmallDisk(lesson, 0)) return 77;
  FILE* filler = std::fopen(lesson.dir.path("DISK/FILLER").c_str(), "wb");
  if (filler == nullptr) return 10;
  while (std::fputc('f', filler) != EOF && std::fflush(filler) == 0) {
  }
  std::fclose(filler);
  lesson.config(5);
  std::string chapter;
  for (int i = 0; i < 60; ++i) chapter += "#QR,A,DISK\\NOTES.TXT," + std::string(100, 'n') + "\n";
  lesson.chapter("START.chp", chapter + "#D0");
  const RunResult r = lesson.run("Enter");
  if (!traceHasLine(r, "error 101")) return 11;
  if (r.exitCode != 1) return 12;
  if (r.errors != "lessonplay: DISK\\NOTES.TXT: cannot be written (disk full?)\n") return 15;
  const std::string kept = lesson.dir.read("DISK/NOTES.TXT");
  if (!kept.starts_with("kept\r\n") || (kept.size() - 6) % 102 != 0) return 13;
  if (kept.size() >= 6 + 60 * 102) return 14;
  return 0;
}

// A folder that cannot be written: access denied, nothing created or changed.
int appendToAReadOnlyDisk(Lesson& lesson) {
  if (!mountSmallDisk(lesson, MS_RDONLY)) return 77;
  lesson.config(5);
  lesson.chapter("START.chp", "#QR,A,DISK\\NOTES.TXT,x\n#D0");
  const RunResult r = lesson.run("Enter");
  if (!traceHasLine(r, "error 5")) return 11;
  if (r.exitCode != 1) return 12;
  if (r.errors != "lessonplay: DISK\\NOTES.TXT: access denied\n") return 15;
  if (lesson.dir.read("DISK/NOTES.TXT") != "kept\r\n") return 13;
  return 0;
}

int inChild(int (*body)(Lesson&)) {
  Lesson lesson;
  const pid_t pid = fork();
  if (pid == 0) _exit(body(lesson));
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(LessonplayNotes, AFullOrReadOnlyDiskIsARunTimeErrorAndTheNotesFileKeepsWhatItHeld) {
  for (auto* body : {appendToAFullDisk, appendToAReadOnlyDisk}) {
    const int result = inChild(body);
    if (result == 77) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(result, 0) << "11: no run-time error, 12: exit code, 13: the file changed, "
                            "14: the disk never filled, 15: the line on standard error";
  }
}

}  // namespace
}  // namespace lp::test
