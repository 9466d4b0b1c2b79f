// The kit's question file formats: dump and build give back the same
// bytes, odd bytes included; the text form's fields and its errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "quiz/files/multiple_choice_file.h"
#include "quiz/files/quiz_file.h"
#include "quiz/files/test_file.h"
#include "tools/lnkit/lesson_formats.h"
#include "tools/lnkit/question_formats.h"

namespace lp {
namespace {

// Checks that quiz, multiple choice and test files survive being dumped as text and built again,
// that hand-written text gives the expected fields, and that errors name their line. The helper
// picks the format from the file's name and bytes, dumps the file, has the builder chosen afresh
// from the text, and returns the rebuilt bytes for the caller to compare. A failed step returns an
// empty vector, which equals none of the files compared here. Files with odd bytes must come back
// as exactly as ordinary ones, so their dumps fall back on hexadecimal fields.
std::vector<uint8_t> roundTrip(std::string_view fileName, const std::vector<uint8_t>& bytes,
                               std::string* dumped = nullptr) {
  const LessonFormat* format = formatOfFile(fileName, bytes);
  EXPECT_NE(format, nullptr);
  if (!format) return {};
  std::string error;
  const auto text = format->dump(bytes, error);
  EXPECT_TRUE(text) << error;
  if (!text) return {};
  if (dumped) *dumped = *text;
  const LessonFormat* builder = formatToBuild(fileName, *text);
  EXPECT_EQ(builder, format);
  const auto rebuilt = format->build(*text, error);
  EXPECT_TRUE(rebuilt) << error;
  return rebuilt ? *rebuilt : std::vector<uint8_t>{};
}

// Bytes no quoted line can give: a control character, a stale character
// after the length, a length past the field, and a partial record at the end.
void spoil(std::vector<uint8_t>& bytes, size_t recordBytes) {
  // Byte 0 is the length of the record's first text, so this overwrites the first character and
  // leaves the length as it was.
  bytes[1] = 0x07;
  // The first text of the second record is empty in the files used here, so this character lies
  // past a length of 0, where a quoted line would lose it.
  bytes[recordBytes + 10] = 'z';
  // The length byte now claims 255 characters; the first text of a quiz record, for one, has room
  // for 50.
  bytes[2 * recordBytes] = 0xFF;
  bytes.insert(bytes.end(), {1, 2, 3, 0, 0, 9});
}

TEST(QuestionFormats, DumpThenBuildGivesTheSameBytes) {
  // Only the first and last of the 13 records are filled, so the blank ones between them have to
  // be kept for the size to match.
  std::vector<QuizRecord> quiz(13);
  // The dump writes the inner quotes as they are, so the text has to run to the last quote of its
  // line, with the double and trailing spaces kept.
  quiz[0] = {"Caf\x82 \"quotes\" and  spaces  ", "\xE1\xFF", 1};
  quiz[12] = {std::string(50, 'q'), "", 255};
  std::vector<ChoiceRecord> mlt(3);
  mlt[0].a[0] = "Rivers";
  mlt[2].b[4] = "wrong \xAB";
  mlt[2].d[6] = std::string(65, 'd');
  mlt[2].flag = 3;
  std::vector<TestRecord> tst(3);
  tst[0].k[8] = std::string(20, 'k');
  tst[2].c = "label";
  tst[1].flag = 1;
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t recordBytes;
  } cases[] = {
      {"A.QIZ", buildQuizFile(quiz), kQuizRecordBytes},
      {"a.mlt", buildChoiceFile(mlt), kChoiceRecordBytes},
      {"dir/A.Tst", buildTestFile(tst), kTestRecordBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(roundTrip(c.name, c.bytes), c.bytes);
    std::vector<uint8_t> odd = c.bytes;
    spoil(odd, c.recordBytes);
    std::string text;
    EXPECT_EQ(roundTrip(c.name, odd, &text), odd);
    EXPECT_NE(text.find("-bytes "), std::string::npos);
    EXPECT_NE(text.find("tail-bytes 01 02 03 00 00 09"), std::string::npos);
  }
  std::string text;
  roundTrip("A.QIZ", buildQuizFile(quiz), &text);
  EXPECT_NE(text.find("first \"Caf\x82 \"quotes\" and  spaces  \"\n"), std::string::npos);
  EXPECT_NE(text.find("flag 255\n"), std::string::npos);
}

TEST(QuestionFormats, BuildsFieldsFromTheTextForm) {
  std::string error;
  // The "record" lines count from 0, which makes the question record 2. Numbers in field names
  // count from 1: "k1" is k[0] and "d7" is d[6].
  const auto bytes = buildTestText(
      "; lnkit tst\n"
      "record\n"
      "a1 \"Title\"\n"
      "k2 \"Y\"\n"
      "record\n"
      "flag 1\n"
      "record\n"
      "; a question\n"
      "b1 \"Paris\"\n"
      "k1 \"PARIS\"\n"
      "d7 \"Why: \x82\"\n",
      error);
  ASSERT_TRUE(bytes) << error;
  ASSERT_EQ(bytes->size(), 3 * kTestRecordBytes);
  const auto headers = parseTestHeaders(*bytes);
  ASSERT_TRUE(headers);
  EXPECT_EQ(headers->headers.description.title, "Title");
  EXPECT_TRUE(headers->flags.voiceOn);
  EXPECT_TRUE(headers->headers.reviewAllowed);
  const auto q = parseTestRecord(*bytes, 2);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->b1, "Paris");
  EXPECT_EQ(q->k[0], "PARIS");
  EXPECT_EQ(q->d[6], "Why: \x82");
  EXPECT_EQ(q->a[0], "");
}

TEST(QuestionFormats, TextFormErrors) {
  // A text of 51 characters and a flag of 256 are each one past the limit. "first-bytes" wants 51
  // bytes because the length byte comes before the 50 characters. These messages are compared
  // whole, not just by their start.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"first \"x\"\n", "line 1: \"first\" before the first \"record\" line"},
      {"record\nthird \"x\"\n", "line 2: unknown field \"third\""},
      {"record\nfirst \"" + std::string(51, 'x') + "\"\n",
       "line 2: the first text is longer than 50 characters"},
      {"record\nfirst \"a\"\nfirst \"b\"\n", "line 3: \"first\" is given twice in this record"},
      {"record\nflag 256\n", "line 2: \"flag\" needs one number, 0 to 255"},
      {"record\nsecond x\n", "line 2: \"second\" needs its text between double quotes"},
      {"record\nfirst-bytes 00 01\n", "line 2: \"first-bytes\" needs 51 hexadecimal bytes"},
      {"tail-bytes 01\nrecord\n", "line 2: a record after the tail bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(buildQuizText(c.text, error));
    EXPECT_EQ(error, c.error);
  }
}

// The demo folder's question files, one of each kind, as the quiz player reads them.
TEST(QuestionFormats, TheDemoQuestionFilesBuildAndRead) {
  const auto build = [](const char* name) {
    const auto path = std::filesystem::path(LP_SOURCE_DIR) / "examples/demo" / name;
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    // The stem of "DEMO.QIZ.txt" is "DEMO.QIZ", so the name handed over ends in the extension of
    // the file to build and not in ".txt".
    const LessonFormat* format = formatToBuild(path.stem().string(), text);
    EXPECT_NE(format, nullptr) << name;
    auto bytes = format ? format->build(text, error) : std::nullopt;
    EXPECT_TRUE(bytes) << name << ": " << error;
    return bytes.value_or(std::vector<uint8_t>{});
  };
  const auto quiz = build("DEMO.QIZ.txt");
  const auto quizHeaders = parseQuizHeaders(quiz);
  ASSERT_TRUE(quizHeaders);
  EXPECT_EQ(quizHeaders->headers.description.title, "Capitals of Europe");
  EXPECT_EQ(quizQuestionCount(quiz), 6);
  // No remainder means that the file is made of whole records, with no tail bytes after the last.
  EXPECT_EQ(quiz.size() % kQuizRecordBytes, 0u);

  const auto mlt = build("DEMO.MLT.txt");
  const auto mltHeaders = parseChoiceHeaders(mlt);
  ASSERT_TRUE(mltHeaders);
  EXPECT_TRUE(mltHeaders->headers.reviewAllowed);
  EXPECT_EQ(choiceQuestionCount(mlt), 4);
  EXPECT_EQ(choiceReviewList(mlt).recordNumbers, (std::vector<int>{2, 3}));

  const auto tst = build("DEMO.TST.txt");
  const auto tstHeaders = parseTestHeaders(tst);
  ASSERT_TRUE(tstHeaders);
  EXPECT_EQ(tstHeaders->headers.description.author, "The Lessonplay Team");
  EXPECT_EQ(testQuestionCount(tst), 4);
  EXPECT_EQ(testReviewList(tst).count(), 2);
}

}  // namespace
}  // namespace lp
