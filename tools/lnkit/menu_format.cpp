// The menu file in the kit: writer, dump and build.
#include "tools/lnkit/menu_format.h"

#include <algorithm>
#include <array>
#include <set>

#include "features/chapter_menu/menu_file.h"
#include "platform/bytes/byte_reader.h"
#include "tools/lnkit/record_text.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

// Converts a chapter menu between a ChapterMenu, the bytes of a menu file and its text form.
// headerFields and entryFields hold the key, offset and size of each field, and both dumpMenuFile
// and buildMenuText walk these tables, so the two directions agree on the layout. buildMenuFile
// writes the same layout by hand, in sequence, so a field added or moved must change there and in
// the tables together. buildMenuText starts from the file of kitDefaults and overwrites fields in
// place, which lets a text give only the fields it wants to change.
constexpr size_t kCountOffset = 4;
// One byte each, in file order: the place in this list sets the offset. The order must match the
// list of values in buildMenuFile, where the background's bg also comes before its fg.
constexpr std::array<std::string_view, 15> kNumberKeys = {
    "title-fg",  "title-bg",       "background-bg", "background-fg", "background-char",
    "bar-fg",    "bar-bg",         "item-fg",       "item-bg",       "frame-fg",
    "box-style", "items-per-line", "prefix-style",  "left",          "top"};

// The settings after the signature and the count, in file order; built
// once, as a build looks a field up in them for every line of its text.
const std::vector<RecordField>& headerFields() {
  static const std::vector<RecordField> table = [] {
    std::vector<RecordField> fields;
    // The first text starts at offset 5, after four signature bytes and the count byte.
    size_t offset = kCountOffset + 1;
    for (std::string_view key : {"title", "heading-1", "heading-2"}) {
      // The extra byte is the length that stands before the characters.
      fields.push_back({std::string(key), FieldKind::Text, offset, kMenuTitleChars + 1});
      offset += kMenuTitleChars + 1;
    }
    for (std::string_view key : kNumberKeys)
      fields.push_back({std::string(key), FieldKind::Number, offset++, 1});
    fields.push_back({"exit", FieldKind::Text, offset, kMenuItemChars + 1});
    return fields;
  }();
  return table;
}

// K counts from 1, as in the keys. Entry K begins where a file of K - 1 entries ends, so entry 1
// follows the settings directly; 0 would wrap around.
std::vector<RecordField> entryFields(size_t k) {
  const size_t at = menuFileBytes(k - 1);
  const std::string key = "entry-" + std::to_string(k);
  return {{key + "-text", FieldKind::Text, at, kMenuItemChars + 1},
          {key + "-chapter", FieldKind::Text, at + kMenuItemChars + 1, kMenuChapterChars + 1}};
}

// The defaults of a menu the text form leaves fields of: readable colours,
// a plain single frame.
ChapterMenu kitDefaults() {
  // Members not set here keep the initial values ChapterMenu gives them.
  ChapterMenu m;
  m.menuTitleFg = 15;
  m.menuTitleBg = 1;
  m.backgroundFg = 7;
  m.backgroundBg = 1;
  m.backgroundChar = 176;
  m.barFg = 15;
  m.barBg = 4;
  m.itemFg = 0;
  m.itemBg = 7;
  m.frameFg = 1;
  m.boxStyle = 1;
  m.itemsPerLine = 1;
  return m;
}

}  // namespace

std::vector<uint8_t> buildMenuFile(const ChapterMenu& m) {
  const size_t n = std::min<size_t>(m.entryCount, kMaxMenuEntries);
  ByteWriter w;
  w.bytes(kMenuSignature);
  w.u8(m.entryCount);
  w.counted(m.menuTitle, kMenuTitleChars);
  w.counted(m.heading1, kMenuHeadingChars);
  w.counted(m.heading2, kMenuHeadingChars);
  // Written in the order of kNumberKeys; a swap here alone would make the dump show one setting
  // under another's key.
  for (uint8_t v : {m.menuTitleFg, m.menuTitleBg, m.backgroundBg, m.backgroundFg, m.backgroundChar,
                    m.barFg, m.barBg, m.itemFg, m.itemBg, m.frameFg, m.boxStyle, m.itemsPerLine,
                    m.prefixStyle, m.menuLeft, m.menuTop})
    w.u8(v);
  w.counted(m.exitItem, kMenuItemChars);
  for (size_t k = 0; k < n; ++k) {
    w.counted(m.entries[k].itemText, kMenuItemChars);
    w.counted(m.entries[k].chapterName, kMenuChapterChars);
  }
  return w.take();
}

// The size is tested first, so the four signature bytes can be compared without running past the
// end. The older signature counts as a menu too.
bool holdsMenuFile(std::span<const uint8_t> bytes) {
  return bytes.size() >= kMenuHeaderBytes &&
         (std::equal(kMenuSignature, kMenuSignature + 4, bytes.begin()) ||
          std::equal(kOldMenuSignature, kOldMenuSignature + 4, bytes.begin()));
}

std::optional<std::string> dumpMenuFile(std::span<const uint8_t> bytes, std::string& error) {
  // Every settings field lies within this size, so the subspans taken below stay inside the file.
  if (bytes.size() < kMenuHeaderBytes) {
    error = "too short for a menu file: " + std::to_string(bytes.size()) +
            " bytes (its settings take " + std::to_string(kMenuHeaderBytes) + ")";
    return std::nullopt;
  }
  std::string out = headerLine(kMenuKind) + "\n";
  dumpSignature(out, bytes.first(4), kMenuSignature);
  const size_t count = bytes[kCountOffset];
  // The place for an "entries" line is remembered here, because whether one is needed is known
  // only after the entries are dumped.
  const size_t countAt = out.size();
  for (const RecordField& f : headerFields()) dumpField(out, f, bytes.subspan(f.offset, f.size));
  // As many entries as the count names, the record holds and the file holds whole.
  size_t end = kMenuHeaderBytes;
  size_t shown = 0;
  // Example: a count of 3 in a file that ends inside its third entry shows two entries, writes
  // "entries 3", and leaves the partial entry to the "extra-bytes" lines, from which buildMenuText
  // makes the same bytes again.
  for (size_t k = 1; k <= std::min(count, kMaxMenuEntries) && menuFileBytes(k) <= bytes.size();
       ++k) {
    for (const RecordField& f : entryFields(k)) dumpField(out, f, bytes.subspan(f.offset, f.size));
    end = menuFileBytes(k);
    shown = k;
  }
  // The count is what the entries give unless the file says otherwise; only
  // then is it written, so that an entry can be added without counting.
  if (count != shown) out.insert(countAt, "entries " + std::to_string(count) + "\n");
  const auto extra = bytes.subspan(end);
  if (!extra.empty()) out += "; bytes after the entries, which the player does not read\n";
  dumpHexLines(out, "extra", extra);
  return out;
}

std::optional<std::vector<uint8_t>> buildMenuText(std::string_view text, std::string& error) {
  std::vector<uint8_t> bytes = buildMenuFile(kitDefaults());
  // Kept apart until the end, since an entry line further down may still lengthen the file.
  std::vector<uint8_t> extra;
  std::optional<uint8_t> count;
  size_t entries = 0;  // the highest entry the text names
  std::set<std::string, std::less<>> seen;
  const bool read = readFieldLines(
      text, error,
      [&](std::string_view line, std::span<const std::string_view> words) -> LineProblem {
        const auto [key, asBytes] = readFieldKey(words[0]);
        const auto hex = asBytes ? parseHexWords(words.subspan(1)) : std::nullopt;
        if (asBytes && !hex) return "\"" + key + "-bytes\" takes hexadecimal bytes";
        // Handled before the check for repeated keys, because dumpHexLines spreads a long run over
        // several lines of the same key.
        if (key == "extra" && asBytes) {
          extra.insert(extra.end(), hex->begin(), hex->end());
          return std::nullopt;
        }
        // The key has already lost its "-bytes", so "title" and "title-bytes" in one text count as
        // the same field given twice.
        if (!seen.insert(key).second) return "\"" + key + "\" is given twice";
        if (key == "signature" && asBytes) {
          if (hex->size() != 4) return "\"signature-bytes\" needs 4 hexadecimal bytes";
          std::copy(hex->begin(), hex->end(), bytes.begin());
          return std::nullopt;
        }
        if (key == "entries" && !asBytes) {
          count = words.size() == 2 ? parseByte(words[1]) : std::nullopt;
          if (!count) return "\"entries\" needs one number, 0 to 255";
          return std::nullopt;
        }
        std::span<const RecordField> fields = headerFields();
        // Declared outside the branch below because the span and the field pointer refer into it
        // until readField returns.
        std::vector<RecordField> entryTable;
        size_t entry = 0;
        if (key.starts_with("entry-")) {
          // For "entry-12-text" the second dash is at 8, so two characters from 6 are taken: "12".
          // Without a second dash the rest of the key is taken, and the field lookup then refuses
          // it.
          const auto index = parseByte(std::string_view(key).substr(6, key.find('-', 6) - 6));
          if (!index || *index < 1 || *index > kMaxMenuEntries)
            return "entries are numbered 1 to " + std::to_string(kMaxMenuEntries);
          entry = *index;
          entryTable = entryFields(entry);
          fields = entryTable;
        }
        const RecordField* field = findField(fields, key);
        if (!field) return "unknown field \"" + std::string(words[0]) + "\"";
        // Grown only once the field is known to exist, and before the span below is made, as
        // resizing may move the bytes. A text that names only entry 3 gets entries 1 and 2 as
        // zeros.
        if (entry > entries) {
          entries = entry;
          bytes.resize(menuFileBytes(entries), 0);
        }
        return readField(std::span(bytes).subspan(field->offset, field->size), *field, asBytes, hex,
                         words, line);
      });
  if (!read) return std::nullopt;
  // An "entries" line wins over the number of entries found, so a count that disagrees with them
  // survives a dump and a build.
  bytes[kCountOffset] = count.value_or(static_cast<uint8_t>(entries));
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  return bytes;
}

}  // namespace lp
