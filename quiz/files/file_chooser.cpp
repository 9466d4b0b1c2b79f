// The question file chooser.
#include "quiz/files/file_chooser.h"

#include <cstdint>

#include "platform/files/dos_files.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/popup.h"
#include "quiz/screen/list_chooser.h"
#include "quiz/screen/title_screen.h"

namespace lp {

namespace {

constexpr std::string_view kNoFiles = " No Files were found. ";

void showNoFiles(Platform& p) {
  constexpr uint8_t kAttr = makeAttr(14, 4);
  const int col1 = 28, row1 = 5;
  const int col2 = col1 + static_cast<int>(kNoFiles.size()) + 1;
  PopupFrame frame{col1, row1, col2, row1 + 2, kAttr, 2, false, false};
  const bool opened = openPopup(p, frame);
  fastWrite(p.display, kNoFiles, col1 + 1, row1 + 1, kAttr);
  readKey(p);
  if (opened) closePopup(p.display);
}

// Dot files are the host's hidden files, which a DOS directory search for
// normal files leaves out too.
bool isNormalFile(const DirEntry& e) {
  return !e.directory && !e.name.empty() && e.name[0] != '.';
}

// On DOS a name held one dot; a host name may hold more, so the extension is
// taken from the last one, which gives back a name that opens the file.
std::string_view withoutExtension(std::string_view name) {
  return name.substr(0, name.find_last_of('.'));
}

}  // namespace

std::string chooseQuestionFile(Platform& p, std::string_view pattern) {
  const std::vector<DirEntry> found = findFiles(p.files, pattern);
  if (found.empty()) {
    showNoFiles(p);
    return {};
  }
  showTitleScreen(p, "", true, kShadedPattern);
  ListTable table;
  for (const DirEntry& e : found)
    if (isNormalFile(e)) table.add(withoutExtension(e.name));
  // Only directories or hidden files matched: there is no entry to offer.
  if (table.count() == 0) return {};
  ListPosition position;
  const int chosen = chooseFromList(p, table, "Files", 10, table.count(), position);
  if (chosen == 0) return {};
  return table.entries[static_cast<size_t>(chosen - 1)].text;
}

}  // namespace lp
