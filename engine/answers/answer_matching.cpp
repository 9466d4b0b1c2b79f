// Judging answers against an answer-list line: typed answers by lower-case
// containment or exactly, keys by the first character of each entry.
#include <string>
#include <string_view>
#include <vector>

#include "engine/answers/answers.h"

namespace lp {

namespace {

constexpr size_t kTypedEntries = 5;
constexpr size_t kTypedEntryChars = 30;
constexpr size_t kKeyEntries = 6;

std::vector<std::string_view> splitEntries(std::string_view list, size_t maxEntries) {
  std::vector<std::string_view> entries;
  while (entries.size() < maxEntries) {
    const size_t comma = list.find(',');
    entries.push_back(list.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return entries;
}

// Only the letters A to Z change, as the original's own conversion did.
std::string lowerAsciiLetters(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

bool matchTypedAnswer(std::string_view answer, std::string_view answerList, bool exact) {
  const std::string lowerAnswer = lowerAsciiLetters(answer);
  for (std::string_view entry : splitEntries(answerList, kTypedEntries)) {
    entry = entry.substr(0, kTypedEntryChars);
    if (exact) {
      if (answer == entry) return true;
    } else if (!entry.empty() && lowerAnswer.find(lowerAsciiLetters(entry)) != std::string::npos) {
      return true;
    }
  }
  return false;
}

bool matchKeyAnswer(int key, std::string_view answerList) {
  for (const std::string_view entry : splitEntries(answerList, kKeyEntries)) {
    if (!entry.empty() && static_cast<unsigned char>(entry.front()) == key) return true;
  }
  return false;
}

}  // namespace lp
