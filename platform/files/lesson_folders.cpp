// The folders a lesson may write in, where a name leads among them, and the
// names it may never write to.
#include "platform/files/lesson_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <deque>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace lp {

namespace {

// As many links as the system itself follows in one name.
constexpr int kMaxLinks = 40;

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

// The parts of a host path, its root left out.
void pushParts(std::deque<std::string>& todo, const fs::path& path) {
  std::vector<std::string> parts;
  for (const fs::path& part : path.relative_path()) parts.push_back(part.string());
  todo.insert(todo.begin(), parts.begin(), parts.end());
}

fs::path joined(const std::vector<std::string>& parts) {
  fs::path path("/");
  for (const std::string& part : parts) path /= part;
  return path;
}

// The parts of the real place of the absolute PATH, links followed with
// lstat and readlink only. Parts after a missing one are taken as written;
// nothing for a part that is no folder but has parts below it, a link that
// cannot be read, or too many links.
std::optional<std::vector<std::string>> realParts(const fs::path& path) {
  std::vector<std::string> done;
  std::deque<std::string> todo;
  pushParts(todo, path);
  int links = 0;
  bool missing = false;
  while (!todo.empty()) {
    const std::string part = std::move(todo.front());
    todo.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!done.empty()) done.pop_back();
      continue;
    }
    if (missing) {
      done.push_back(part);
      continue;
    }
    const fs::path here = joined(done) / part;
    struct stat info {};
    if (::lstat(here.c_str(), &info) != 0) {
      if (errno != ENOENT) return std::nullopt;
      missing = true;
      done.push_back(part);
      continue;
    }
    if (S_ISLNK(info.st_mode)) {
      std::error_code ec;
      const fs::path target = fs::read_symlink(here, ec);
      if (ec || ++links > kMaxLinks) return std::nullopt;
      if (target.is_absolute()) done.clear();
      pushParts(todo, target);
      continue;
    }
    if (!todo.empty() && !S_ISDIR(info.st_mode)) return std::nullopt;
    done.push_back(part);
  }
  return done;
}

std::optional<std::vector<std::string>> realPartsOf(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path.empty() ? fs::path(".") : path, ec);
  if (ec) return std::nullopt;
  return realParts(absolute);
}

// The lesson's folders as they really are: the current directory and the
// --drive folders that exist.
std::vector<std::vector<std::string>> lessonFolders(const DosFiles& files) {
  std::vector<std::vector<std::string>> folders;
  const auto add = [&folders](const fs::path& dir) {
    std::optional<std::vector<std::string>> real = realPartsOf(dir);
    struct stat info {};
    if (real && ::stat(joined(*real).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      folders.push_back(std::move(*real));
    }
  };
  add(fs::path("."));
  for (const auto& [letter, dir] : files.drives) add(dir);
  return folders;
}

}  // namespace

std::optional<LessonPlace> placeInLessonFolders(const DosFiles& files, std::string_view dosName) {
  if (dosName.empty()) return std::nullopt;
  const std::optional<std::vector<std::string>> target =
      realPartsOf(resolveForCreate(files, dosName));
  if (!target) return std::nullopt;
  // The deepest folder that holds it, for a --drive folder inside another.
  std::optional<LessonPlace> place;
  size_t depth = 0;
  for (const std::vector<std::string>& folder : lessonFolders(files)) {
    if (folder.size() > target->size() || (place && folder.size() < depth)) continue;
    if (!std::equal(folder.begin(), folder.end(), target->begin())) continue;
    fs::path beneath;
    for (size_t i = folder.size(); i < target->size(); ++i) beneath /= (*target)[i];
    place = LessonPlace{joined(folder), beneath};
    depth = folder.size();
  }
  return place;
}

bool isInsideLessonFolders(const DosFiles& files, std::string_view dosName) {
  const std::vector<std::string_view> parts = nameParts(dosName);
  if (parts.empty()) return false;
  for (const std::string_view part : parts) {
    if (part == ".." || isDosDeviceName(part)) return false;
  }
  const std::optional<LessonPlace> place = placeInLessonFolders(files, dosName);
  if (!place) return false;
  struct stat info {};
  const fs::path target = place->folder / place->beneath;
  return ::stat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

}  // namespace lp
