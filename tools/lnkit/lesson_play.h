// lnkit play: a lesson's text sources built where they are newer than their
// built files, the lesson played, and with --watch played again at the same
// page whenever a source changes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct SourceBuild {
  std::vector<std::string> built;   // the files made, by name
  std::vector<std::string> errors;  // "NAME.txt: why", for sources that did not build
};

// Every text source NAME.txt in DIR whose NAME is a kind of file lnkit builds
// (by its extension) and is missing or older than the source, built into
// NAME. A source that does not build leaves NAME as it was.
SourceBuild buildStaleSources(const std::filesystem::path& dir);

// Whether a change of the file NAME in a lesson's folder is a change of the
// lesson: a text source lnkit builds, a chapter, a tune or a picture; not a
// file the lesson or a run writes (notes, dumps, traces).
bool isLessonSource(std::string_view name);

// Where a trace of "--trace-pages" last waited: "CHAPTER:PAGE" for
// --start, or empty when it never reached a page's wait.
std::string lastPagePosition(std::string_view trace);

struct PlayRequest {
  std::filesystem::path cnf;  // the configuration, or its folder
  std::string start;          // CHAPTER[:PAGE], or empty
  bool watch = false;
  std::vector<std::string> playerOptions;  // for lessonplay, before the configuration
};

// Builds, then plays; with WATCH, until the player ends by itself. The
// player's exit code, or 1 with ERROR when the lesson cannot be played.
int playLesson(const PlayRequest& request, std::string& error);

}  // namespace lp
