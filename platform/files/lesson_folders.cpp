// The folders a lesson may write in, and the names it may never write to.
#include "platform/files/lesson_folders.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace lp {

namespace {

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// DOS opens these names as devices in any folder and with any extension.
bool isDosDeviceName(std::string_view part) {
  static constexpr std::array<std::string_view, 6> kPlain = {"CON", "PRN",    "AUX",
                                                             "NUL", "CLOCK$", "CONFIG$"};
  const std::string stem = upperCase(part.substr(0, part.find('.')));
  for (const std::string_view name : kPlain) {
    if (stem == name) return true;
  }
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

std::vector<std::string_view> nameParts(std::string_view dosName) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= dosName.size(); ++i) {
    if (i == dosName.size() || dosName[i] == '\\' || dosName[i] == '/') {
      if (i > start) parts.push_back(dosName.substr(start, i - start));
      start = i + 1;
    }
  }
  if (!parts.empty() && parts.front().size() >= 2 && parts.front()[1] == ':') {
    parts.front().remove_prefix(2);
  }
  return parts;
}

// The real place of PATH, symbolic links followed as far as it exists.
fs::path realPlace(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path.empty() ? fs::path(".") : path, ec);
  if (ec) return {};
  const fs::path real = fs::weakly_canonical(absolute, ec);
  return ec ? fs::path() : real;
}

bool isWithin(const fs::path& path, const fs::path& folder) {
  if (path.empty() || folder.empty()) return false;
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    // A trailing separator of the folder leaves an empty last part.
    if (f->empty()) continue;
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

}  // namespace

bool isInsideLessonFolders(const DosFiles& files, std::string_view dosName) {
  const std::vector<std::string_view> parts = nameParts(dosName);
  if (parts.empty()) return false;
  for (const std::string_view part : parts) {
    if (part == ".." || isDosDeviceName(part)) return false;
  }
  const fs::path target = realPlace(resolveForCreate(files, dosName));
  if (target.empty()) return false;
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) return false;

  std::vector<fs::path> folders = {realPlace(fs::path("."))};
  for (const auto& [letter, dir] : files.drives) folders.push_back(realPlace(dir));
  for (const fs::path& folder : folders) {
    if (isWithin(target, folder)) return true;
  }
  return false;
}

}  // namespace lp
