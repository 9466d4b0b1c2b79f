// The three question file readers: what each header field becomes, the
// per-file flags and the voice set-up they ask for, question records and
// review lists, and damaged files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "quiz/files/multiple_choice_file.h"
#include "quiz/files/question_file.h"
#include "quiz/files/quiz_file.h"
#include "quiz/files/test_file.h"
#include "tests/quiz/question_file_fixtures.h"
#include "tests/quiz/quiz_rig.h"

namespace lp {
namespace {

// Builds question files in memory, reads them back and compares every named field. The read
// functions take a QuestionFile, and those for headers also take the rig's context, where they set
// the flags and the voice state; a failed read ends in a Termination. The parse functions work on
// the bare bytes and return a result that must be tested before use. Most tests change one thing
// in the fixture records before building the bytes, so a failure points to one field.
QuestionFile fileOf(std::vector<uint8_t> bytes) {
  return QuestionFile{"T:\\Q", std::move(bytes)};
}

// Works for all three formats because the fixtures give message i the text "m" and i, and opening
// line i the text "o" and i, wherever the format stores them.
void expectNumberedHeaders(const QuestionFileHeaders& h) {
  for (size_t i = 0; i < kResultMessages; ++i)
    EXPECT_EQ(h.description.resultMessages[i], "m" + std::to_string(i + 1));
  for (size_t i = 0; i < kOpeningLines; ++i)
    EXPECT_EQ(h.opening.lines[i], "o" + std::to_string(i + 1));
}

TEST(QuizFile, HeadersFlagsAndQuestions) {
  test::QuizRig rig;
  // Starts opposite to the file's zero flag byte, so the check below fails if the reader only ever
  // switches flags on.
  rig.flags.noReview = true;
  const QuestionFile file = fileOf(buildQuizFile(test::quizRecords(3, 0, 1, 0)));
  const QuestionFileHeaders h = readQuizHeaders(rig.ctx, file);
  EXPECT_EQ(h.description.title, "Capitals");
  EXPECT_EQ(h.description.author, "Ann Author");
  expectNumberedHeaders(h);
  EXPECT_EQ(h.startCommand, "#D1");
  // Every header read overwrites all three flags.
  EXPECT_FALSE(rig.flags.voiceOn);
  EXPECT_TRUE(rig.flags.fixedCount);
  EXPECT_FALSE(rig.flags.noReview);
  EXPECT_EQ(quizQuestionCount(file.bytes), 3);
  // Questions count from 1 after the headers, while the review entries below count from 0:
  // entries[2] is question 3.
  const QuizRecord q2 = readQuizQuestion(file, 2);
  EXPECT_EQ(q2.first, "question 2");
  EXPECT_EQ(q2.second, "answer 2");
  const ListTable review = quizReviewList(file);
  ASSERT_EQ(review.count(), 3);
  EXPECT_EQ(review.entries[2].text, "question 3");
}

TEST(QuizFile, AnyNonZeroFlagByteCounts) {
  test::QuizRig rig;
  // Neither 0x80 nor 2 has its lowest bit set, so a reader that compared with 1 or tested that bit
  // would fail here.
  const QuestionFile file = fileOf(buildQuizFile(test::quizRecords(0, 0x80, 0, 2)));
  readQuizHeaders(rig.ctx, file);
  EXPECT_TRUE(rig.flags.voiceOn);
  EXPECT_FALSE(rig.flags.fixedCount);
  EXPECT_TRUE(rig.flags.noReview);
}

TEST(QuizFile, TitleAndAuthorAreCutToTheirRecords) {
  auto records = test::quizRecords(1);
  // Both texts are longer than their limits, which differ: the title keeps 40 characters and the
  // author 20.
  records[0].first = std::string(50, 'T');
  records[0].second = std::string(50, 'A');
  const auto h = parseQuizHeaders(buildQuizFile(records));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->headers.description.title, std::string(40, 'T'));
  EXPECT_EQ(h->headers.description.author, std::string(20, 'A'));
}

TEST(QuestionFiles, QuestionCountsFromWholeRecords) {
  const auto quiz = buildQuizFile(test::quizRecords(1));
  std::vector<uint8_t> partial = quiz;
  // Adds one byte less than a whole record, which must not count as a second question.
  partial.resize(partial.size() + kQuizRecordBytes - 1, 'x');
  // Takes off 103 bytes, the size of one quiz record, so that only the headers are left and the
  // count is 0.
  EXPECT_EQ(quizQuestionCount(std::vector<uint8_t>(quiz.begin(), quiz.end() - 103)), 0);
  EXPECT_EQ(quizQuestionCount(quiz), 1);
  EXPECT_EQ(quizQuestionCount(partial), 1);
  EXPECT_EQ(choiceQuestionCount(buildChoiceFile(test::choiceRecords(4))), 4);
  EXPECT_EQ(testQuestionCount(buildTestFile(test::testRecords(0))), 0);
}

TEST(MultipleChoiceFile, HeadersAndQuestions) {
  test::QuizRig rig;
  const QuestionFile file = fileOf(buildChoiceFile(test::choiceRecords(2)));
  const QuestionFileHeaders h = readChoiceHeaders(rig.ctx, file);
  EXPECT_EQ(h.description.title, "Rivers");
  EXPECT_EQ(h.description.author, "Bo Author");
  expectNumberedHeaders(h);
  EXPECT_EQ(h.startCommand, "#VHELLO");
  EXPECT_TRUE(h.reviewAllowed);
  EXPECT_TRUE(rig.flags.voiceOn);
  EXPECT_FALSE(rig.flags.fixedCount);
  const ChoiceRecord q = readChoiceQuestion(file, 2);
  EXPECT_EQ(q.a[0], "choice question 2");
  EXPECT_EQ(q.b[0], "right");
  EXPECT_EQ(q.b[1], "wrong");
  EXPECT_EQ(q.c, "label 2");
  EXPECT_EQ(q.d[2], "info 2");
  // readChoiceRecord counts from 0 and includes the two header records, so record 2 is question 1,
  // while readChoiceQuestion(file, 2) reads record 3.
  EXPECT_EQ(readChoiceRecord(file, 2).a[0], "choice question 1");
}

TEST(TestFile, HeadersAndQuestions) {
  test::QuizRig rig;
  test::RecordHeaderTexts texts;
  // Voice, fixed and review are all the reverse of the fixture defaults, so values taken from the
  // wrong field or left unread show up.
  texts.voice = "";
  texts.fixed = "Y";
  texts.reviewAllowed = 0;
  const QuestionFile file = fileOf(buildTestFile(test::testRecords(2, texts)));
  const QuestionFileHeaders h = readTestHeaders(rig.ctx, file);
  EXPECT_EQ(h.description.title, "Rivers");
  EXPECT_EQ(h.description.author, "Bo Author");
  expectNumberedHeaders(h);
  EXPECT_EQ(h.startCommand, "#VHELLO");
  EXPECT_FALSE(h.reviewAllowed);
  EXPECT_FALSE(rig.flags.voiceOn);
  EXPECT_TRUE(rig.flags.fixedCount);
  const TestRecord q = readTestQuestion(file, 1);
  EXPECT_EQ(q.a[0], "test question 1");
  EXPECT_EQ(q.b1, "model 1");
  EXPECT_EQ(q.k[0], "KEY");
  EXPECT_EQ(q.c, "label 1");
  EXPECT_EQ(q.d[6], "info 1");
}

// The comparison is exact: case, length and leading spaces all count. Both formats and both fields
// get the same text in each case.
TEST(QuestionFiles, OnlyTheOneCapitalYMeansYes) {
  const struct {
    const char* field;
    bool yes;
  } cases[] = {{"Y", true}, {"y", false}, {"Yes", false}, {"", false}, {" Y", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    test::RecordHeaderTexts texts;
    texts.voice = c.field;
    texts.fixed = c.field;
    const auto mlt = parseChoiceHeaders(buildChoiceFile(test::choiceRecords(1, texts)));
    const auto tst = parseTestHeaders(buildTestFile(test::testRecords(1, texts)));
    ASSERT_TRUE(mlt && tst);
    EXPECT_EQ(mlt->flags.voiceOn, c.yes);
    EXPECT_EQ(mlt->flags.fixedCount, c.yes);
    EXPECT_EQ(tst->flags.voiceOn, c.yes);
    EXPECT_EQ(tst->flags.fixedCount, c.yes);
  }
}

TEST(QuestionFiles, VoiceSetUpOnAHeaderRead) {
  const struct {
    const char* what;
    std::string voiceField;
    bool voiceReady;
    bool speakerAfter;
  } cases[] = {
      {"voice off: nothing is set up", "", false, false},
      // The full set-up marks the voice ready and finds the speaker free.
      {"voice on: the set-up runs", "Y", false, true},
      // After a lesson's set-up the quick check takes what it found.
      {"voice on after a lesson: the quick check", "Y", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::QuizRig rig;
    // Stands for the state a lesson leaves behind; it decides between the full set-up and the
    // quick check.
    rig.voice.voiceReady = c.voiceReady;
    test::RecordHeaderTexts texts;
    texts.voice = c.voiceField;
    readTestHeaders(rig.ctx, fileOf(buildTestFile(test::testRecords(1, texts))));
    // Ready afterwards if it was ready before or if the file asks for voice: false and "" stay
    // false, false and "Y" become true.
    EXPECT_EQ(rig.voice.voiceReady, c.voiceReady || !c.voiceField.empty());
    EXPECT_EQ(rig.voice.speakerVoiceOn, c.speakerAfter);
  }
}

TEST(QuestionFiles, ReviewListsQuestionsWithALabelAndInformation) {
  // Question k is records[k + 1], as two header records come first.
  auto records = test::choiceRecords(5);
  records[2].c = "   ";  // question 1: a blank label
  records[3].d = {};     // question 2: no information
  // Lines of spaces count as no information, so question 3 is left out although its array is not
  // all empty.
  records[4].d = {"", "  ", "", "", "", "", "   "};
  records[5].d[0] = "more";  // question 4 keeps its label and has two lines
  const ReviewList mlt = choiceReviewList(buildChoiceFile(records));
  ASSERT_EQ(mlt.count(), 2);
  EXPECT_EQ(mlt.table.entries[0].text, "label 4");
  EXPECT_EQ(mlt.table.entries[1].text, "label 5");
  // These are record numbers counted from 0 with the headers, not question numbers: questions 4
  // and 5 are records 5 and 6.
  EXPECT_EQ(mlt.recordNumbers, (std::vector<int>{5, 6}));

  auto tests = test::testRecords(3);
  // Empties the label of question 2, which leaves records 2 and 4 for questions 1 and 3.
  tests[3].c = "";
  const ReviewList tst = testReviewList(buildTestFile(tests));
  EXPECT_EQ(tst.recordNumbers, (std::vector<int>{2, 4}));
  EXPECT_FALSE(testReviewList(buildTestFile(test::testRecords(0))).any());
}

TEST(QuestionFiles, LengthBytesPastTheirFieldAreCut) {
  std::vector<uint8_t> bytes = buildQuizFile(test::quizRecords(1));
  // Start of question 1, after the twelve header records: 12 * 103 = 1236.
  const size_t q = 12 * kQuizRecordBytes;
  bytes[q] = 0xFF;  // the question text claims 255 characters
  // The second text's length byte follows the first text's length byte and 50 characters, at
  // offset 51. Its value 51 is just one over the limit, while the 0xFF above is far over it.
  bytes[q + 51] = 51;
  const auto record = parseQuizRecord(bytes, 12);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->first.size(), 50u);
  EXPECT_EQ(record->second.size(), 50u);
}

// A file too short for its headers, or a question past the end, is the
// run-time error of a failed read.
TEST(QuestionFiles, DamagedFilesEndThroughTheErrorScreen) {
  test::QuizRig rig;
  const auto quiz = buildQuizFile(test::quizRecords(2));
  const auto mlt = buildChoiceFile(test::choiceRecords(2));
  const auto tst = buildTestFile(test::testRecords(2));
  // Keeps the first size bytes; size must not exceed the length of the buffer, or the end iterator
  // would be invalid.
  const auto cut = [](const std::vector<uint8_t>& bytes, size_t size) {
    return fileOf(
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)));
  };
  // The reads are wrapped in functions so that they run inside the try block below and not while
  // the table is built.
  const struct {
    const char* what;
    std::function<void()> read;
  } cases[] = {
      {"an empty quiz file", [&] { readQuizHeaders(rig.ctx, cut(quiz, 0)); }},
      {"a quiz file one byte short of its headers",
       [&] { readQuizHeaders(rig.ctx, cut(quiz, 12 * kQuizRecordBytes - 1)); }},
      {"a quiz file of six header records", [&] { readQuizHeaders(rig.ctx, cut(quiz, 618)); }},
      {"a quiz question in a partial record",
       [&] { readQuizQuestion(cut(quiz, quiz.size() - 1), 2); }},
      {"a quiz question past the end", [&] { readQuizQuestion(fileOf(quiz), 3); }},
      {"quiz question 0", [&] { readQuizQuestion(fileOf(quiz), 0); }},
      {"a multiple-choice file of one record",
       [&] { readChoiceHeaders(rig.ctx, cut(mlt, kChoiceRecordBytes)); }},
      {"a multiple-choice file one byte short",
       [&] { readChoiceHeaders(rig.ctx, cut(mlt, 2 * kChoiceRecordBytes - 1)); }},
      {"a multiple-choice question past the end", [&] { readChoiceQuestion(fileOf(mlt), 3); }},
      {"a review record that is not there", [&] { readChoiceRecord(fileOf(mlt), 40000); }},
      {"a test file of a few bytes", [&] { readTestHeaders(rig.ctx, cut(tst, 10)); }},
      {"a test question in a partial record",
       [&] { readTestQuestion(cut(tst, tst.size() - 500), 2); }},
      {"a negative test record", [&] { readTestRecord(fileOf(tst), -1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.read();
      // Reached only when the read returned normally. It records the failure without leaving the
      // loop, so the other cases still run.
      ADD_FAILURE() << "no error";
    } catch (const Termination& t) {
      EXPECT_EQ(t.kind, Termination::Kind::RunTimeError);
      EXPECT_EQ(t.exitCode, 100);
    }
  }
}

TEST(QuestionFiles, TextsStartingWithAHashGoToTheMediaCommand) {
  test::QuizRig rig;
  EXPECT_FALSE(runIfMediaString(rig.ctx, ""));
  EXPECT_FALSE(runIfMediaString(rig.ctx, "D2 is no command"));
  // The clock has not moved, so neither refused text ran a command; the second lacks only the
  // leading hash.
  EXPECT_EQ(rig.fe.clockMs, 0);
  // "#D2": a wait of two seconds.
  EXPECT_TRUE(runIfMediaString(rig.ctx, "#D2"));
  // A lower bound, so time spent outside the wait itself does not fail the test.
  EXPECT_GE(rig.fe.clockMs, 2000);
}

TEST(QuestionFiles, OpeningAFileThatIsNotThere) {
  test::QuizRig rig;
  rig.dir.write("HERE.QIZ", buildQuizFile(test::quizRecords(1)));
  // The lower-case name finds HERE.QIZ, so case does not matter on drive T:. The size is twelve
  // headers plus one question.
  EXPECT_EQ(openQuestionFile(rig.p(), "T:\\here.qiz").bytes.size(), 13 * kQuizRecordBytes);
  try {
    openQuestionFile(rig.p(), "T:\\GONE.QIZ");
    ADD_FAILURE() << "no error";
  } catch (const Termination& t) {
    EXPECT_EQ(t.kind, Termination::Kind::RunTimeError);
    // A missing file gives code 2, apart from the 100 of a read that fails in an opened file.
    EXPECT_EQ(t.exitCode, 2);
  }
}

}  // namespace
}  // namespace lp
