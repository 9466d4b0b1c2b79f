// The lesson's quiz and test files in the kit: dump then build gives the same
// bytes, truncated and damaged files included; a hand-written text builds a
// file the players read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/quizzes/quiz_file.h"
#include "features/quizzes/test_file.h"
#include "tools/lnkit/lesson_formats.h"
#include "tools/lnkit/lesson_quiz_formats.h"
#include "tools/lnkit/lesson_quiz_writers.h"

namespace lp {
namespace {

// Holds the awkward text cases: a byte outside ASCII, embedded quotes and an empty last
// instruction line, which the dumped text has to carry without loss.
std::vector<uint8_t> sampleQuiz() {
  MatchingQuiz q;
  q.quizTitle = "Capitales d'Europe \x82";
  q.quizType = 2;
  q.instructions = {"Match", "the \"capitals\"", ""};
  // Set apart from the two item lists, so it has to be kept equal to their length when pairs are
  // added.
  q.pairCount = 3;
  q.leftItems = {"France", "Italy", "Spain"};
  q.rightItems = {"Paris", "Rome", "Madrid"};
  q.gradeTexts[0] = "#PSAD";
  q.gradeTexts[11] = "Well done";
  return buildLessonQuizFile(q);
}

// One question has a hint and the other has none, and their line and choice counts differ, so the
// round trip meets both shapes.
std::vector<uint8_t> sampleTest() {
  TestFile t;
  t.quizTitle = "Numbers";
  t.quizType = 3;
  t.introHint = TestHint{30, {"Take your time.", "Think."}};
  TestQuestion a;
  a.questionLines = {"2 + 2?"};
  a.choices = {"4", "5", "22"};
  a.hint = TestHint{10, {"Count"}};
  TestQuestion b;
  b.questionLines = {"Half of 10?", "(a number)"};
  b.choices = {"5", "2"};
  t.questions = {a, b};
  t.gradeTexts[5] = "Good";
  return buildLessonTestFile(t);
}

// Picks the format, dumps the bytes to text and builds that text again, comparing bytes rather
// than fields. A failed ASSERT leaves only this helper, so the caller's loops go on to the next
// sample; the label tells which one failed.
void expectRoundTrip(const std::vector<uint8_t>& bytes, const char* file, std::string_view kind,
                     const std::string& what) {
  std::string error;
  const LessonFormat* format = formatOfFile(file, bytes);
  ASSERT_NE(format, nullptr) << what;
  EXPECT_EQ(format->name, kind) << what;
  const auto text = format->dump(bytes, error);
  ASSERT_TRUE(text) << what << ": " << error;
  const auto rebuilt = format->build(*text, error);
  ASSERT_TRUE(rebuilt) << what << ": " << error << "\n" << *text;
  EXPECT_EQ(*rebuilt, bytes) << what << "\n" << *text;
}

TEST(LessonQuizFormats, DumpThenBuildGivesTheSameBytesDamagedFilesIncluded) {
  const struct {
    std::vector<uint8_t> bytes;
    const char* file;
    std::string_view kind;
  } samples[] = {
      {sampleQuiz(), "Q.LNQ", kLessonQuizKind},
      {sampleTest(), "T.LNT", kLessonTestKind},
  };
  for (const auto& sample : samples) {
    expectRoundTrip(sample.bytes, sample.file, sample.kind, "whole");
    // With zero bytes there is no content to judge by, so the file name alone must give the kind.
    // The samples must be at least three bytes long for these cuts.
    for (const size_t cut : {size_t{0}, size_t{1}, size_t{3}}) {
      expectRoundTrip(std::vector<uint8_t>(sample.bytes.begin(), sample.bytes.begin() + cut),
                      sample.file, sample.kind, "cut at " + std::to_string(cut));
    }
    // Cuts at 4, 11, 18 and so on, stopping short of the full length, which the whole sample
    // covers.
    for (size_t cut = 4; cut < sample.bytes.size(); cut += 7) {
      expectRoundTrip(std::vector<uint8_t>(sample.bytes.begin(), sample.bytes.begin() + cut),
                      sample.file, sample.kind, "cut at " + std::to_string(cut));
    }
    std::vector<uint8_t> longer = sample.bytes;
    // Bytes after the file's proper end must survive in the text too, or the rebuilt file would
    // come out shorter.
    longer.insert(longer.end(), {1, 2, 3});
    expectRoundTrip(longer, sample.file, sample.kind, "longer");
    for (size_t at = 4; at < sample.bytes.size(); at += 13) {
      std::vector<uint8_t> flipped = sample.bytes;
      // XOR with a nonzero value changes the byte whatever it held, for example 0x41 becomes 0xE4.
      // Each pass damages a fresh copy, so one byte differs at a time.
      flipped[at] ^= 0xA5;
      expectRoundTrip(flipped, sample.file, sample.kind, "flipped at " + std::to_string(at));
    }
  }
}

TEST(LessonQuizFormats, HandWrittenTextsBuildFilesThePlayersRead) {
  std::string error;
  // No pair count is given; the numbered items make it 2. Fields count from 1 and the arrays from
  // 0, so right-2 is read back as rightItems[1] and grade-12 as gradeTexts[11].
  const auto quiz = buildLessonQuizText(
      "; lnkit lnq\ntitle \"Capitals\"\ntype 3\nleft-1 \"France\"\nright-1 \"Paris\"\n"
      "left-2 \"Italy\"\nright-2 \"Rome\"\ngrade-12 \"All right\"\n",
      error);
  ASSERT_TRUE(quiz) << error;
  const QuizFileParse q = parseQuizFile(*quiz);
  ASSERT_EQ(q.status, QuizFileStatus::Ok);
  EXPECT_EQ(q.quiz.pairCount, 2);
  EXPECT_EQ(q.quiz.rightItems[1], "Rome");
  EXPECT_EQ(q.quiz.gradeTexts[11], "All right");

  const auto test = buildLessonTestText(
      "; lnkit lnt\ntitle \"T\"\ntype 2\nq1-line-1 \"Which?\"\nq1-choice-1 \"This\"\n"
      "q1-choice-2 \"That\"\nq1-hint-1 \"Look again\"\nq2-line-1 \"And?\"\nq2-choice-1 \"Yes\"\n",
      error);
  ASSERT_TRUE(test) << error;
  const TestFileParse t = parseTestFile(*test);
  ASSERT_EQ(t.status, TestFileStatus::Ok);
  ASSERT_EQ(t.test.questions.size(), 2u);
  EXPECT_EQ(t.test.questions[0].choices.size(), 2u);
  ASSERT_TRUE(t.test.questions[0].hint);
  EXPECT_EQ(t.test.questions[0].hint->lines[0], "Look again");
  // Without hint fields the hint is absent, not present and empty.
  EXPECT_FALSE(t.test.questions[1].hint);
  EXPECT_FALSE(t.test.introHint);

  EXPECT_FALSE(buildLessonQuizText("; lnkit lnq\nleft-1 \"a\"\nleft-1 \"b\"\n", error));
  EXPECT_EQ(error, "line 3: \"left-1\" is given twice");
  // A stated count is not stretched to fit: pairs 1 leaves no place for left-2.
  EXPECT_FALSE(buildLessonQuizText("; lnkit lnq\npairs 1\nleft-2 \"b\"\n", error));
  EXPECT_EQ(error, "\"left-2\" has no place in the file the other fields describe");

  // An index past any count is refused like any other without a place.
  const std::string huge = "99999999999999999999999";
  // The number is too large for 64 bits, so it must not wrap round to a valid index, and the
  // message quotes its digits unchanged.
  EXPECT_FALSE(buildLessonQuizText("; lnkit lnq\nright-" + huge + " \"x\"\n", error));
  EXPECT_EQ(error, "\"right-" + huge + "\" has no place in the file the other fields describe");
  EXPECT_FALSE(buildLessonTestText("; lnkit lnt\nq1-line-" + huge + " \"x\"\n", error));
  EXPECT_EQ(error, "\"q1-line-" + huge + "\" has no place in the file the other fields describe");
}

}  // namespace
}  // namespace lp
