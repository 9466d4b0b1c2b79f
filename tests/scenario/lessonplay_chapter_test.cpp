// Chapter files as the lesson player reads them: plain and scrambled forms,
// the refused old form, long lines, the end-of-file byte, and which file of
// a chapter's name is run.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/lessonplay_lesson.h"
#include "tools/lnkit/chapter_writer.h"

namespace lp::test {
namespace {

TEST(LessonplayChapter, ScrambledChaptersReadAsPlainOnesAndTheNewerFormRaisesTheCommandSet) {
  const std::string script = "Hello there\r\n#LAdvanced\r\n#D0\r\n";
  const struct {
    const char* label;
    std::optional<ScrambleForm> form;
    bool advanced;
  } cases[] = {
      {"plain", std::nullopt, false},
      {"older", ScrambleForm::Older, false},
      {"newer", ScrambleForm::Newer, true},
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config(0);  // the configuration enables neither set
    if (c.form) {
      std::string error;
      const auto bytes = scrambleChapter(script, *c.form, error);
      ASSERT_TRUE(bytes) << error;
      lesson.dir.write("START.chp", *bytes);
    } else {
      lesson.dir.write("START.chp", script);
    }
    const RunResult r = lesson.run("");
    EXPECT_EQ(r.last().text(1, 1, 11), "Hello there") << c.label;
    EXPECT_EQ(r.last().text(1, 2, 8) == "Advanced", c.advanced) << c.label;
  }
}

TEST(LessonplayChapter, OldChapterFormIsRefused) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.chp",
                 "\x03"
                 "CHP\n#NB");
  const RunResult r = lesson.run("Enter");
  EXPECT_EQ(r.exitCode, 1);  // the lesson could not start
  EXPECT_TRUE(
      traceHasLine(r, "message This file structure is no longer supported. Please convert."));
  EXPECT_EQ(r.errors, "lessonplay: START.chp: a chapter of an older structure (convert it)\n");
  EXPECT_FALSE(traceHasLine(r, "bell"));
}

TEST(LessonplayChapter, ScrambledFileOfOnlyItsSignatureLineHasNoScript) {
  Lesson lesson;
  lesson.config();
  lesson.dir.write("START.chp", std::string("\x03\x43\x04\x50\r\n", 6));
  const RunResult r = lesson.run("");
  EXPECT_EQ(r.exitCode, 0);
}

TEST(LessonplayChapter, LongLinesAreCutAt150Characters) {
  Lesson lesson;
  // 150 characters fill row 1 and 70 columns of row 2; the rest is skipped
  // and the next physical line is read, and written on row 2.
  const RunResult r = lesson.play(std::string(150, 'a') + "bbbbbbbbbb\nnext");
  const Snapshot& s = r.last();
  EXPECT_EQ(s.row(1), std::string(80, 'a'));
  EXPECT_EQ(s.row(2), "next" + std::string(66, 'a') + std::string(10, ' '));
}

TEST(LessonplayChapter, EndOfFileByteEndsTheChapterAndTheLastLineNeedsNoBreak) {
  const struct {
    std::string bytes;
    bool bell;
  } cases[] = {
      {"One\r\n\x1A#NB\r\n", false},
      {"One\r\n#NB\x1A", true},
      {"One\r\n#NB", true},
      {"#NB", true},  // three bytes: a plain file with one line
  };
  for (const auto& c : cases) {
    Lesson lesson;
    lesson.config();
    lesson.dir.write("START.chp", c.bytes);
    const RunResult r = lesson.run("");
    EXPECT_EQ(r.exitCode, 0) << c.bytes;
    EXPECT_EQ(traceHasLine(r, "bell"), c.bell) << c.bytes;
  }
}

TEST(LessonplayChapter, BinFileIsRunBeforeTheChpFile) {
  Lesson lesson;
  lesson.config();
  lesson.chapter("START.bin", "#NB");
  lesson.chapter("START.chp", "#NK");
  const RunResult r = lesson.run("");
  EXPECT_TRUE(traceHasLine(r, "bell"));
  EXPECT_FALSE(traceHasLine(r, "tone 800 2"));
}

TEST(LessonplayChapter, RandomBytesNeverCrashOrHang) {
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(seed >> 16);
  };
  for (int round = 0; round < 6; ++round) {
    std::string bytes;
    const int size = round == 0 ? 3 : 1 + (next() * 8);
    for (int i = 0; i < size; ++i) {
      uint8_t b = next();
      // No command that would reach outside the player once it is built.
      if (b == '#' || b == '{') b = '.';
      bytes.push_back(static_cast<char>(b));
    }
    if (round % 2 == 1) {
      // Descrambled, these would become "#" or "{".
      for (char& b : bytes) {
        if (b == '!' || b == '"' || b == 'y' || b == 'z') b = '.';
      }
      bytes.insert(0, std::string("\x03\x43\x9C\x50\r\n", 6));
    }

    Lesson asChapter;
    asChapter.config();
    asChapter.dir.write("START.chp", bytes);
    const RunResult chapter = asChapter.run("Enter Enter Enter");
    EXPECT_TRUE(chapter.exitCode == 0 || chapter.exitCode == 3) << round;

    Lesson asConfig;
    asConfig.dir.write("TUT.CNF", bytes);
    asConfig.chapter("START.chp", "#NB");
    const RunResult config = asConfig.run("Enter Enter Enter");
    EXPECT_TRUE(config.exitCode == 0 || config.exitCode == 1 || config.exitCode == 3) << round;
  }
}

}  // namespace
}  // namespace lp::test
