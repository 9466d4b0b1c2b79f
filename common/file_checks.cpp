// Checks run before a file is used: wild cards, usable names, existence, and
// the directory of the configuration file.
#include "common/file_checks.h"

#include <string>

#include "common/message_box.h"
#include "platform/files/lesson_folders.h"
#include "platform/platform.h"

namespace lp {

namespace {

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void showIllegalFileName(Platform& p, std::string_view name) {
  showMessage(p, "Illegal file name " + std::string(name));
}

}  // namespace

bool hasWildCards(Platform& p, std::string_view name) {
  if (name.find_first_of("*?") == std::string_view::npos) return false;
  showMessage(p, "Wild cards are not supported.");
  return true;
}

bool fileExists(Platform& p, std::string_view name) {
  return dosFileExists(p.files, name);
}

bool isFolder(Platform& p, std::string_view name) {
  return dosIsDirectory(p.files, name);
}

bool isUsableFileName(Platform& p, std::string_view name) {
  if (hasWildCards(p, name)) return false;
  // Told without making a file to try the name, which would change the
  // folder and could remove a file of that name that came meanwhile.
  if (fileExists(p, name) || canCreateFile(p.files, name)) return true;
  showIllegalFileName(p, name);
  return false;
}

bool isWritableLessonFile(Platform& p, std::string_view name) {
  if (isInsideLessonFolders(p.files, name)) return true;
  showIllegalFileName(p, name);
  return false;
}

bool requireFile(Platform& p, std::string_view name) {
  if (fileExists(p, name)) return true;
  showMessage(p, "The file " + std::string(name) + " was not found.");
  return false;
}

std::string configDirPrefix(std::string_view firstArg) {
  const bool hasDrive = firstArg.size() >= 2 && firstArg[1] == ':' && isLetter(firstArg[0]);
  const bool dosStyle = hasDrive || firstArg.find('\\') != std::string_view::npos;

  // The directory part runs to the last separator, "\" or "/" alike.
  const size_t lastSep = firstArg.find_last_of("\\/");
  std::string_view dirPart =
      lastSep == std::string_view::npos ? std::string_view{} : firstArg.substr(0, lastSep + 1);
  if (!dosStyle) return std::string(dirPart);

  std::string drive;
  if (hasDrive) {
    drive = {upper(firstArg[0]), ':'};
    if (!dirPart.empty()) dirPart.remove_prefix(2);
  }
  // The root ("\" alone) and no directory at all are put in front as they are;
  // any other directory ends with "\". The original judged by length, which
  // left a one-letter directory without its "\" and glued it to the file name.
  if (dirPart.size() < 2) return drive + std::string(dirPart);
  dirPart.remove_suffix(1);
  return drive + std::string(dirPart) + "\\";
}

}  // namespace lp
