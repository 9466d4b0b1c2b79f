// Writes a one-chapter lesson into a folder: what the benchmarks and the fuzz
// targets play.
#pragma once

#include <filesystem>
#include <string_view>

namespace lp {

// NAME.CNF (the full command set, NAME as the first chapter) and NAME.chp
// holding CHAPTERBYTES, in DIR, which is created. False when a file could not
// be written.
bool writeOneChapterLesson(const std::filesystem::path& dir, std::string_view name,
                           std::string_view chapterBytes);

}  // namespace lp
