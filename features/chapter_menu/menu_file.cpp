// Reading the menu file's settings and entries.
#include "features/chapter_menu/menu_file.h"

#include <algorithm>

#include "platform/bytes/byte_reader.h"

namespace lp {

namespace {

// Checks a menu file's bytes and then reads them into a menu record. The checks go from signature
// to entry count to size, because each relies on the one before, and the first to fail sets the
// status and returns with the menu unread. After them a reader takes the fields one after another,
// so the order of the reads is the file's layout and must not change.
bool startsWith(std::span<const uint8_t> bytes, const uint8_t (&signature)[4]) {
  return bytes.size() >= 4 && std::equal(signature, signature + 4, bytes.begin());
}

}  // namespace

MenuParse parseMenuFile(std::span<const uint8_t> bytes) {
  MenuParse result;
  // A file of three bytes or fewer has no signature at all.
  if (bytes.size() <= 3 || !startsWith(bytes, kMenuSignature)) {
    result.status =
        startsWith(bytes, kOldMenuSignature) ? MenuStatus::OldFormat : MenuStatus::NotMenuFile;
    return result;
  }
  if (bytes.size() < 5) {
    result.status = MenuStatus::TooShort;
    return result;
  }
  // Stored before the check, so that the refusal message can show the bad count.
  result.entryCountByte = bytes[4];
  // The record holds twenty entries; a count beyond them would read past it.
  if (result.entryCountByte == 0 || result.entryCountByte > kMaxMenuEntries) {
    result.status = MenuStatus::BadEntryCount;
    return result;
  }
  const size_t count = result.entryCountByte;
  // Two entries need 172 + 38 * 2 = 248 bytes. A longer file passes, and its extra bytes stay
  // outside the reader's span.
  if (bytes.size() < menuFileBytes(count)) {
    result.status = MenuStatus::TooShort;
    return result;
  }

  ByteReader r(bytes.first(menuFileBytes(count)));
  ChapterMenu& m = result.menu;
  r.skip(4);
  m.entryCount = r.u8();
  // A counted text takes one byte more than its limit: the header is 4 + 1 + 3 * 41 + 15 + 29 =
  // 172 bytes, an entry 29 + 9 = 38.
  m.menuTitle = r.counted(kMenuTitleChars);
  m.heading1 = r.counted(kMenuHeadingChars);
  m.heading2 = r.counted(kMenuHeadingChars);
  for (uint8_t* field : {&m.menuTitleFg, &m.menuTitleBg, &m.backgroundBg, &m.backgroundFg,
                         &m.backgroundChar, &m.barFg, &m.barBg, &m.itemFg, &m.itemBg, &m.frameFg,
                         &m.boxStyle, &m.itemsPerLine, &m.prefixStyle, &m.menuLeft, &m.menuTop})
    *field = r.u8();
  m.exitItem = r.counted(kMenuItemChars);
  for (size_t k = 0; k < count; ++k) {
    m.entries[k].itemText = r.counted(kMenuItemChars);
    m.entries[k].chapterName = r.counted(kMenuChapterChars);
  }
  return result;
}

}  // namespace lp
