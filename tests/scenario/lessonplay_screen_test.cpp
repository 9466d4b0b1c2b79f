// "#GT" and "#GA" in whole lessons: stored screens from the screen file, their
// refusals, and ANSI pictures drawn as the console shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/screens/screen_file.h"
#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// Fills every cell with one character and attribute pair, then marks a single cell, so a test can
// tell a whole copy from a shifted or partial one.
ScreenImage pictureOf(uint8_t ch, uint8_t attr) {
  ScreenImage image{};
  for (size_t i = 0; i < image.size(); i += 2) {
    image[i] = ch;
    image[i + 1] = attr;
  }
  // Cells are two bytes, character first, stored row by row. With 80 columns, column 5 of row 10
  // is cell 9 * 80 + 4 = 724, at byte 1448; its attribute at 1449 keeps the fill colour.
  image[2 * (9 * kScreenCols + 4)] = 'T';  // column 5, row 10
  return image;
}

struct ScreenLesson : Lesson {
  void configWithScreens(const std::string& screenFile = "PICS") const {
    Configuration c;
    c.normalFg = 14;
    c.normalBg = 1;
    c.highlightFg = 15;
    c.highlightBg = 4;
    c.chapterFileName = "START";
    c.screenFileName = screenFile;
    c.formatByte = 5;
    dir.write("TUT.CNF", buildConfiguration(c));
  }
  // Does not write PICS.SCR: the caller does so beforehand, or leaves it out to test the refusal.
  // The closing "#D0" waits for a key, so the finished screen is still up when the script runs
  // out.
  RunResult playScreens(const std::string& lines, const std::string& keys = "") const {
    configWithScreens();
    chapter("START.chp", lines + "\n#D0");
    return run(keys);
  }
  // Two names differ only in letter case, so their fills 'L' and 0xB1 tell which one was found.
  // "Other" comes last, so simply taking the final entry would show 'O'.
  void screens() const {
    const StoredScreen stored[] = {{"Title", packScreenImage(pictureOf(0xB1, 0x1E))},
                                   {"title", packScreenImage(pictureOf('L', 0x4F))},
                                   {"Other", packScreenImage(pictureOf('O', 0x20))}};
    dir.write("PICS.SCR", writeScreenFile(stored));
  }
};

TEST(LessonplayScreens, StoredScreenIsCopiedWholeTheCursorAndColoursKept) {
  for (const char* line : {"#GT,title", "#GTtitle", "#GT,TITLE", "#GTTiTlE"}) {
    ScreenLesson lesson;
    lesson.screens();
    const RunResult r = lesson.playScreens(std::string("#C7,R3\n") + line + "\nX");
    const Snapshot& s = r.last();
    // The later of the two entries named TITLE.
    EXPECT_EQ(s.ch(1, 1), 'L') << line;
    // The last cell of the screen proves that the copy reached the end.
    EXPECT_EQ(s.attr(80, 25), 0x4F) << line;
    EXPECT_EQ(s.ch(5, 10), 'T') << line;
    // The text goes on where the cursor was, in the text colours.
    EXPECT_EQ(s.ch(7, 3), 'X') << line;
    EXPECT_EQ(s.attr(7, 3), kNormalAttr) << line;
  }
}

TEST(LessonplayScreens, RefusalsShowTheirMessageAndEndTheChapter) {
  const std::vector<uint8_t> old = {3, 'S', 'C', 'R', 0, 0, 0, 0};
  const std::vector<uint8_t> other = {3, 'H', 4, 'P', 0, 0, 0, 0};
  const std::vector<uint8_t> damaged = {3, 'S', 4, 'R', 8, 0, 0, 0, 200};
  const struct {
    const char* what;
    const std::vector<uint8_t>* file;
    const char* line;
    const char* message;
  } cases[] = {
      {"missing file", nullptr, "#GT,title", "message PICS.SCR was not found."},
      {"older format", &old, "#GT,title",
       "message PICS.SCR is in the wrong format. Please convert."},
      {"not a screen file", &other, "#GT,title", "message PICS.SCR is not a LN Screenfile."},
      {"damaged directory", &damaged, "#GT,title", "message PICS.SCR is damaged."},
      {"unknown screen", nullptr, "#GT,nothing", "message That screen is not on file!"},
  };
  for (const auto& c : cases) {
    ScreenLesson lesson;
    // A null file stands for two cases: no PICS.SCR at all, or a good one that lacks the screen
    // asked for. The command line tells them apart.
    if (c.file != nullptr) {
      lesson.dir.write("PICS.SCR", *c.file);
    } else if (std::string(c.line) == "#GT,nothing") {
      lesson.screens();
    }
    // The one Enter closes the message. Had the chapter gone on, "#D0" would find no key left,
    // giving "end-of-input" and exit code 3.
    const RunResult r = lesson.playScreens(std::string(c.line) + "\nX", "Enter");
    EXPECT_TRUE(traceHasLine(r, c.message)) << c.what;
    EXPECT_EQ(r.exitCode, 0) << c.what;  // the chapter ended before "X" and its wait
    EXPECT_FALSE(traceHasLine(r, "end-of-input")) << c.what;
  }

  Lesson unnamed;
  const RunResult r = unnamed.play("#GT,title\nX", "Enter");
  EXPECT_TRUE(traceHasLine(
      r, "message The SCREENFILE has not been named. Use Configure Tutorial to specify it."));
  EXPECT_EQ(r.exitCode, 0);
}

TEST(LessonplayScreens, AnsiPictureIsDrawnAsTypeShowsItAndTheChapterGoesOn) {
  ScreenLesson lesson;
  std::string picture = "\x1b[2J\x1b[1;31;47mRed\x1b[0m\r\n";
  picture += std::string(82, '-');  // wraps onto the next row
  // Byte 0x1A ends the picture, so the two cells after "Blue" must stay blank.
  picture += "\x1b[20;70H\x1b[5;34mBlue\x1a never shown";
  lesson.dir.write("ART.ANS", picture);
  const RunResult r = lesson.playScreens("#GA,ART.ANS\n#C1,R24\nAfter");
  const Snapshot& s = r.last();
  EXPECT_EQ(s.text(1, 1, 4), "Red ");
  // Bold adds 8 to red, 4 in screen attributes, on white, 7: 0x7C.
  EXPECT_EQ(s.attr(1, 1), 0x7C);
  EXPECT_EQ(s.attr(4, 1), 0x07);
  EXPECT_EQ(s.text(1, 2, 80), std::string(80, '-'));
  EXPECT_EQ(s.text(1, 3, 3), "-- ");
  EXPECT_EQ(s.text(70, 20, 6), "Blue  ");
  // Blink sets 0x80 and blue is 1; the earlier reset left the background black.
  EXPECT_EQ(s.attr(70, 20), 0x81);
  EXPECT_EQ(s.text(1, 24, 5), "After");
  EXPECT_EQ(s.attr(1, 24), kNormalAttr);  // the text colours came back
  EXPECT_TRUE(traceHasLine(r, "run type ART.ANS"));
}

}  // namespace
}  // namespace lp::test
