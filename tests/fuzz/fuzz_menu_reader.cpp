// Fuzz target: the menu file reader on any bytes, the pick list a read menu
// becomes, and the kit's text form of the same bytes, which must build back
// to them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "features/chapter_menu/chapter_menu.h"
#include "features/chapter_menu/menu_file.h"
#include "tools/lnkit/menu_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const lp::MenuParse parse = lp::parseMenuFile(bytes);
  if (parse.status == lp::MenuStatus::Ok) {
    const lp::ChapterMenu& m = parse.menu;
    if (m.entryCount < 1 || m.entryCount > lp::kMaxMenuEntries) __builtin_trap();
    if (m.menuTitle.size() > lp::kMenuTitleChars || m.exitItem.size() > lp::kMenuItemChars)
      __builtin_trap();
    for (const lp::MenuEntry& e : m.entries) {
      if (e.itemText.size() > lp::kMenuItemChars || e.chapterName.size() > lp::kMenuChapterChars)
        __builtin_trap();
    }
    const lp::PickListOptions list = lp::chapterMenuPickList(m, size % 2 == 0, 1);
    if (list.items.size() != static_cast<size_t>(m.entryCount) + 1) __builtin_trap();
  }

  std::string error;
  if (const auto text = lp::dumpMenuFile(bytes, error)) {
    const auto rebuilt = lp::buildMenuText(*text, error);
    if (!rebuilt || *rebuilt != std::vector<uint8_t>(bytes.begin(), bytes.end())) __builtin_trap();
  }
  return 0;
}
