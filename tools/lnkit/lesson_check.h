// lnkit check: a whole lesson read as the player would read it, without
// playing it, and every problem found reported with its file and line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace lp {

struct LessonProblem {
  std::string file;  // as named in the lesson's folder
  size_t line = 0;   // 1-based; 0 for a problem of the file as a whole
  std::string message;
};

// "FILE:LINE: message", or "FILE: message" for the file as a whole.
std::string problemText(const LessonProblem& problem);

// The problems of the lesson whose configuration is CNF, or of the one
// configuration (*.CNF) in the folder CNF names. Files are looked up in the
// configuration's folder, in the letter case the player would find them.
std::vector<LessonProblem> checkLesson(const std::filesystem::path& cnf);

}  // namespace lp
