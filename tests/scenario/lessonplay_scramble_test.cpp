// Scrambled chapters made with offsets other than our own: found from the
// file when ours give bytes no chapter holds, they play exactly as their
// plain form does, Back and label searches included; --scramble-offsets
// overrides the search; a chapter of ours, however odd its text, and what no
// pair reads as chapter text play with our own pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"
#include "tools/lnkit/chapter_writer.h"

namespace lp::test {
namespace {

// Two pages with a jump to a label on the second; Next, Back and Next again.
const std::string kScript =
    "%\r\n#C1,R5\r\nThe first page of a chapter that another tool scrambled.\r\n"
    "It is read line by line, and every line is descrambled.\r\n#WP\r\n"
    "%\r\n#C1,R5\r\nOn the second page, a jump looks for its label.\r\n"
    "#JJ,landing\r\nThis line is passed over by the jump.\r\n@Jlanding\r\n"
    "Here the jump has found the label, after the line it skipped.\r\n#WP\r\n";
const std::string kKeys = "snap \"n\" snap \"b\" snap \"n\" snap";

// Only a run that finds its offsets by searching traces a "scramble" line, so it is dropped before
// the trace is compared with the plain run's. The trace is taken by value: erasing works on a
// copy, and the caller can still count the line in its own.
std::vector<std::string> withoutScrambleLine(std::vector<std::string> trace) {
  std::erase_if(trace, [](const std::string& line) { return line.starts_with("scramble "); });
  return trace;
}

TEST(LessonplayScramble, OtherOffsetsPlayLikeThePlainChapter) {
  Lesson plain;
  plain.config();
  plain.dir.write("START.chp", kScript);
  const RunResult expected = plain.run(kKeys);
  ASSERT_EQ(expected.snapshots.size(), 5u);  // four snaps and the last one

  const ScrambleOffsets pairs[] = {{2, 1}, {1, 3}, {30, 2}, {140, 60}, {5, 250}};
  for (const ScrambleForm form : {ScrambleForm::Older, ScrambleForm::Newer}) {
    for (const ScrambleOffsets pair : pairs) {
      const std::string label = std::to_string(pair.odd) + "," + std::to_string(pair.even);
      std::string error;
      const auto bytes = scrambleChapter(kScript, form, error, 1, pair);
      ASSERT_TRUE(bytes) << error;
      Lesson lesson;
      lesson.config();
      lesson.dir.write("START.chp", *bytes);
      const RunResult r = lesson.run(kKeys);
      ASSERT_EQ(r.snapshots.size(), expected.snapshots.size()) << label;
      for (size_t i = 0; i < r.snapshots.size(); ++i) {
        const Snapshot& got = r.snapshots[i];
        const Snapshot& want = expected.snapshots[i];
        EXPECT_TRUE(got.chars == want.chars && got.attrs == want.attrs &&
                    got.cursorCol == want.cursorCol && got.cursorRow == want.cursorRow)
            << label << " snapshot " << i << ": " << got.row(5);
      }
      EXPECT_EQ(withoutScrambleLine(r.trace), expected.trace) << label;
      EXPECT_EQ(std::count(r.trace.begin(), r.trace.end(), "scramble " + label), 1) << label;
    }
  }
}

TEST(LessonplayScramble, GivenOffsetsOverrideTheSearch) {
  std::string error;
  const auto bytes = scrambleChapter(kScript, ScrambleForm::Newer, error, 1, {200, 129});
  ASSERT_TRUE(bytes) << error;
  Lesson lesson;
  lesson.config();
  lesson.dir.write("START.chp", *bytes);
  // Calls runProgram itself in order to pass the option. Both runs share one directory and one
  // file, so the offsets are all that differs between them.
  const auto run = [&](const std::string& offsets) {
    return runProgram(Program::Lessonplay, lesson.dir, {"TUT.CNF"}, "snap",
                      {"--scramble-offsets", offsets});
  };
  const RunResult right = run("200,129");
  EXPECT_EQ(right.last().text(1, 5, 9), "The first");
  // A search that finds a pair reports it, so no such line may appear when the pair is given.
  EXPECT_FALSE(right.traceHas("scramble "));
  // Our own pair on this file reads garbage (and the chapter may well end).
  const RunResult wrong = run("1,2");
  // Looks at whatever snapshots there are and asks for no number of them, since a garbled chapter
  // can end before the "snap".
  for (const Snapshot& shot : wrong.snapshots) EXPECT_NE(shot.text(1, 5, 9), "The first");
  EXPECT_FALSE(wrong.traceHas("scramble "));
}

TEST(LessonplayScramble, OurOwnPairAndFilesNoPairReadsPlayWithOurs) {
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    std::string firstRow;  // empty: not checked
    std::string traced;    // the "scramble" line, or empty for none
  };
  std::string error;
  std::vector<uint8_t> noise = {0x03, 0x43, 0x04, 0x50, 0x0D, 0x0A};
  uint32_t x = 99;
  for (int i = 0; i < 3000; ++i) {
    x = x * 1103515245u + 12345u;
    noise.push_back(static_cast<uint8_t>(x >> 16));
  }
  const std::string rule = std::string(78, '=') + "\r\n";
  const Case cases[] = {
      {"three lines, our pair",
       scrambleChapter("One line\r\nTwo lines\r\n#D0\r\n", ScrambleForm::Older, error).value(),
       "One line", ""},
      {"divider lines, our pair",
       scrambleChapter(rule + rule + rule + "The processor runs the program.\r\n#D0\r\n",
                       ScrambleForm::Newer, error)
           .value(),
       rule.substr(0, 78), ""},
      {"a few characters, another pair",
       scrambleChapter("Hi\r\n#D0\r\n", ScrambleForm::Older, error, 1, {40, 50}).value(), "",
       "scramble "},  // too short to tell the even offset, but not our pair
      {"random bytes after a signature", noise, "", ""},
  };
  for (const Case& c : cases) {
    Lesson lesson;
    lesson.config();
    lesson.dir.write("START.chp", c.bytes);
    const RunResult r = lesson.run("");
    if (c.traced.empty()) {
      EXPECT_FALSE(r.traceHas("scramble ")) << c.label;
    } else {
      EXPECT_TRUE(r.traceHas(c.traced)) << c.label;
    }
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 3) << c.label << ": " << r.exitCode;
    if (!c.firstRow.empty()) {
      EXPECT_EQ(r.last().text(1, 1, static_cast<int>(c.firstRow.size())), c.firstRow) << c.label;
    }
  }
}

// The chapter of the fault report, scrambled by lnkit with its own pair: its
// divider lines once made the search take 228,229 and the page came out blank.
TEST(LessonplayScramble, DividerLinesUnderATitlePlayWithOurPair) {
  const std::string rule = std::string(78, '=');
  const std::string script = "#EF,15,1\r\n#TParts\r\n" + rule + "\r\n" + rule + "\r\n" + rule +
                             "\r\nThe processor runs the program.\r\nMemory holds the data.\r\n"
                             "#D0\r\n";
  std::string error;
  const auto bytes = scrambleChapter(script, ScrambleForm::Newer, error);
  ASSERT_TRUE(bytes) << error;
  Lesson lesson;
  lesson.config();
  lesson.dir.write("START.chp", *bytes);
  const RunResult r = lesson.run("snap");
  EXPECT_FALSE(r.traceHas("scramble "));
  ASSERT_FALSE(r.snapshots.empty());
  const Snapshot& shot = r.snapshots.front();
  EXPECT_EQ(shot.text(1, 4, 78), rule);
  EXPECT_EQ(shot.text(1, 6, 78), rule);
  EXPECT_EQ(shot.text(1, 7, 31), "The processor runs the program.");
  EXPECT_EQ(shot.text(1, 8, 22), "Memory holds the data.");
}

}  // namespace
}  // namespace lp::test
