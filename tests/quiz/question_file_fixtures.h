// Question files for the quiz player's tests, built with the kit's writers:
// headers whose every field names itself, and numbered questions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lnkit/question_formats.h"

namespace lp::test {

// Twelve header records: result messages "m1".."m10", opening lines
// "o1".."o11", the start command "#D1", and flags on records 1 to 3.
inline std::vector<QuizRecord> quizRecords(int questions, uint8_t voice = 0, uint8_t fixed = 0,
                                           uint8_t noReview = 0) {
  std::vector<QuizRecord> r(kQuizHeaderRecords);
  // The flags 9 here and 7 in record 4 are non-zero on purpose for the reader tests: a reader that
  // took a flag from either record would see it switched on.
  r[0] = {"Capitals", "Ann Author", 9};
  // Two messages go in each record: i = 3 gives "m5" and "m6".
  for (size_t i = 1; i <= 5; ++i)
    r[i] = {"m" + std::to_string(2 * i - 1), "m" + std::to_string(2 * i), 0};
  r[1].flag = voice;
  r[2].flag = fixed;
  r[3].flag = noReview;
  r[4].flag = 7;
  // The same pairing shifted by five records: i = 6 gives "o1" and "o2", i = 10 gives "o9" and
  // "o10". The eleventh line shares record 11 with the start command.
  for (size_t i = 6; i <= 10; ++i)
    r[i] = {"o" + std::to_string(2 * i - 11), "o" + std::to_string(2 * i - 10), 0};
  r[11] = {"o11", "#D1", 0};
  // Questions follow the headers directly, so question 1 is record 12 counted from 0.
  for (int k = 1; k <= questions; ++k)
    r.push_back({"question " + std::to_string(k), "answer " + std::to_string(k), 0});
  return r;
}

// Record 0 and 1 of a multiple-choice or test file, field by field.
struct RecordHeaderTexts {
  std::string author = "Bo Author";
  std::string voice = "Y";
  std::string fixed = "";
  std::string startCommand = "#VHELLO";
  uint8_t reviewAllowed = 1;
};

// The numbering runs on from one array to the next: d0 starts at "m4" after the three messages in
// a0, and d1 at "o5" after the four lines of a1. Changing the length of a1 would leave a gap or a
// duplicate.
inline void fillRecordHeaders(QuestionLines& a0, InformationLines& d0, QuestionLines& a1,
                              InformationLines& d1) {
  a0 = {"Rivers", "m1", "m2", "m3"};
  for (size_t i = 0; i < d0.size(); ++i) d0[i] = "m" + std::to_string(i + 4);
  for (size_t i = 0; i < a1.size(); ++i) a1[i] = "o" + std::to_string(i + 1);
  for (size_t i = 0; i < d1.size(); ++i) d1[i] = "o" + std::to_string(i + 5);
}

inline std::vector<ChoiceRecord> choiceRecords(int questions, const RecordHeaderTexts& h = {}) {
  std::vector<ChoiceRecord> r(kRecordHeaderRecords);
  fillRecordHeaders(r[0].a, r[0].d, r[1].a, r[1].d);
  // The header fields share the array that holds the answers in a question record.
  r[0].b = {h.author, h.voice, h.fixed, h.startCommand, "b5"};
  r[0].c = "c";
  r[0].flag = 1;
  r[1].b = {"x", "x", "x", "x", "x"};
  r[1].flag = h.reviewAllowed;
  for (int k = 1; k <= questions; ++k) {
    ChoiceRecord q;
    q.a = {"choice question " + std::to_string(k), "", "", ""};
    // The correct answer is element 0; one wrong answer is filled and three are blank.
    q.b = {"right", "wrong", "", "", ""};
    q.c = "label " + std::to_string(k);
    // One information line together with the label is enough to put the question on the review
    // list.
    q.d[2] = "info " + std::to_string(k);
    r.push_back(q);
  }
  return r;
}

inline std::vector<TestRecord> testRecords(int questions, const RecordHeaderTexts& h = {}) {
  std::vector<TestRecord> r(kRecordHeaderRecords);
  fillRecordHeaders(r[0].a, r[0].d, r[1].a, r[1].d);
  // Test records keep the start command in b1 and the other three texts at the front of k; "k4" to
  // "k9" name their own places.
  r[0].b1 = h.startCommand;
  r[0].k = {h.author, h.voice, h.fixed, "k4", "k5", "k6", "k7", "k8", "k9"};
  r[1].flag = h.reviewAllowed;
  for (int k = 1; k <= questions; ++k) {
    TestRecord q;
    q.a = {"test question " + std::to_string(k), "", "", ""};
    q.b1 = "model " + std::to_string(k);
    q.k[0] = "KEY";
    q.c = "label " + std::to_string(k);
    q.d[6] = "info " + std::to_string(k);
    r.push_back(q);
  }
  return r;
}

}  // namespace lp::test
