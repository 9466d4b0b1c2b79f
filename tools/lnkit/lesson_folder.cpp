// Writes a one-chapter lesson into a folder.
#include "tools/lnkit/lesson_folder.h"

#include <fstream>
#include <string>

#include "tools/lnkit/cnf_writer.h"

namespace lp {

namespace {
constexpr uint8_t kFullCommandSet = 5;
}

bool writeOneChapterLesson(const std::filesystem::path& dir, std::string_view name,
                           std::string_view chapterBytes) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return false;
  Configuration config;
  config.chapterFileName = std::string(name);
  config.formatByte = kFullCommandSet;
  const auto cnf = buildConfiguration(config);
  std::ofstream cnfFile(dir / (std::string(name) + ".CNF"), std::ios::binary);
  cnfFile.write(reinterpret_cast<const char*>(cnf.data()),
                static_cast<std::streamsize>(cnf.size()));
  std::ofstream chapterFile(dir / (std::string(name) + ".chp"), std::ios::binary);
  chapterFile.write(chapterBytes.data(), static_cast<std::streamsize>(chapterBytes.size()));
  cnfFile.close();
  chapterFile.close();
  return cnfFile.good() && chapterFile.good();
}

}  // namespace lp
