// lnkit pages: a picture of every page a lesson reaches, played headless
// without a person and without running any program, and a contact sheet.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lp {

struct PagePicture {
  std::string chapter;  // the chapter file, as the player opened it
  int page = 0;         // its page ends counted from 1, as played from its start
  std::string picture;  // the PNG's name in the output folder
};

struct LessonPages {
  std::vector<PagePicture> pictures;
  std::string error;  // why nothing could be played, or empty
};

// Plays each chapter of the lesson CNF (see lessonChapters) from its start,
// on to each page end (where it goes on with Next), answering every other
// wait with Enter (the first choice of a question, the first menu entry) or,
// where Enter does not move it on, with a letter; each page end not shown
// before becomes OUT/NNNN.png, and a chapter's play stops at a page already
// shown. OUT/index.html shows them all with their chapter and page.
LessonPages pictureLessonPages(const std::filesystem::path& cnf, const std::filesystem::path& out);

}  // namespace lp
