// The records the quiz player builds from a question file's headers: the
// file's description, its opening text, its flags and start command, and
// the list of questions offered for review.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "quiz/screen/list_chooser.h"

namespace lp {

inline constexpr size_t kTitleChars = 40;
inline constexpr size_t kAuthorChars = 20;
inline constexpr size_t kResultMessageChars = 40;
inline constexpr size_t kOpeningLineChars = 50;
inline constexpr size_t kResultMessages = 10;
inline constexpr size_t kOpeningLines = 11;

struct FileDescription {
  std::string title;   // up to 40
  std::string author;  // up to 20
  // Message 1 serves 0 to 19 %, message b (2..9) b x 10 to b x 10 + 9 %, message 10 the full score.
  std::array<std::string, kResultMessages> resultMessages;  // each up to 40
};

struct OpeningText {
  std::array<std::string, kOpeningLines> lines;  // each up to 50
};

// Program-wide: every header read overwrites them (noReview only a quiz
// file's); they stay until the next file is read.
struct QuestionFileFlags {
  bool voiceOn = false;
  bool fixedCount = false;
  bool noReview = false;
};

// What one header read hands to the mode that asked for it.
struct QuestionFileHeaders {
  FileDescription description;
  OpeningText opening;
  std::string startCommand;    // run once by the mode when it starts with "#"
  bool reviewAllowed = false;  // multiple-choice and test files
};

// The questions offered for review: their labels in the list table and, beside
// each entry, the record that holds the question.
struct ReviewList {
  ListTable table;
  std::vector<int> recordNumbers;  // recordNumbers[n - 1] belongs to entry n

  bool any() const { return !recordNumbers.empty(); }
  int count() const { return table.count(); }
};

}  // namespace lp
