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
  // Legal, but likely not what the author meant: told apart from an error,
  // and not counted in the exit code.
  bool warning = false;
};

// "FILE:LINE: message", or "FILE: message" for the file as a whole; a
// warning's message begins with "warning: ".
std::string problemText(const LessonProblem& problem);

// The problems of the lesson whose configuration is CNF, or of the one
// configuration (*.CNF) in the folder CNF names. Files are looked up in the
// configuration's folder, in the letter case the player would find them.
std::vector<LessonProblem> checkLesson(const std::filesystem::path& cnf);

// The problems of one file on its own: a chapter, a help or hypertext file, a
// menu, a quiz or test file, or a configuration (checked as a whole lesson).
// A chapter is read with the command sets and files of the one configuration
// beside it, when there is one; without it, with the full command set and no
// look at hypertext buttons or screens, which a configuration would name.
std::vector<LessonProblem> checkLessonFile(const std::filesystem::path& file);

// The chapters of the lesson whose configuration is CNF (or the one in the
// folder CNF), as check reaches them: the first, then those of its menus and
// follow-ons, each once, by the names the lesson gives them; only those there.
std::vector<std::string> lessonChapters(const std::filesystem::path& cnf);

// How many of PROBLEMS are errors (the exit code of lnkit check).
size_t errorCount(const std::vector<LessonProblem>& problems);

}  // namespace lp
