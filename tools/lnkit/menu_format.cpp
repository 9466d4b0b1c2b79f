// The menu file in the kit: writer, dump and build.
#include "tools/lnkit/menu_format.h"

#include <algorithm>
#include <array>
#include <set>

#include "features/chapter_menu/menu_file.h"
#include "platform/bytes/byte_reader.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

enum class FieldKind { Number, Text };

struct Field {
  std::string key;
  FieldKind kind;
  size_t offset;
  size_t size;  // bytes in the file; a text holds size - 1 characters
};

constexpr size_t kCountOffset = 4;
constexpr std::array<std::string_view, 15> kNumberKeys = {
    "title-fg",  "title-bg",       "background-bg", "background-fg", "background-char",
    "bar-fg",    "bar-bg",         "item-fg",       "item-bg",       "frame-fg",
    "box-style", "items-per-line", "prefix-style",  "left",          "top"};

// The settings after the signature and the count, in file order.
std::vector<Field> headerFields() {
  std::vector<Field> fields;
  size_t offset = kCountOffset + 1;
  for (std::string_view key : {"title", "heading-1", "heading-2"}) {
    fields.push_back({std::string(key), FieldKind::Text, offset, kMenuTitleChars + 1});
    offset += kMenuTitleChars + 1;
  }
  for (std::string_view key : kNumberKeys)
    fields.push_back({std::string(key), FieldKind::Number, offset++, 1});
  fields.push_back({"exit", FieldKind::Text, offset, kMenuItemChars + 1});
  return fields;
}

std::vector<Field> entryFields(size_t k) {
  const size_t at = menuFileBytes(k - 1);
  const std::string key = "entry-" + std::to_string(k);
  return {{key + "-text", FieldKind::Text, at, kMenuItemChars + 1},
          {key + "-chapter", FieldKind::Text, at + kMenuItemChars + 1, kMenuChapterChars + 1}};
}

// Whether a quoted line rebuilds the text field byte for byte.
bool isPlainText(std::span<const uint8_t> field) {
  const size_t used = field[0];
  if (used > field.size() - 1) return false;
  for (size_t i = 1; i < field.size(); ++i) {
    if (i <= used && (field[i] < ' ' || field[i] == 0x7F)) return false;
    if (i > used && field[i] != 0) return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> parseHex(std::span<const std::string_view> words) {
  std::vector<uint8_t> out;
  for (std::string_view word : words) {
    if (word.size() != 2) return std::nullopt;
    unsigned value = 0;
    for (char c : word) {
      const char u = c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
      if (u >= '0' && u <= '9') {
        value = value * 16 + static_cast<unsigned>(u - '0');
      } else if (u >= 'A' && u <= 'F') {
        value = value * 16 + static_cast<unsigned>(u - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    out.push_back(static_cast<uint8_t>(value));
  }
  return out;
}

void dumpField(std::string& out, const Field& f, std::span<const uint8_t> raw) {
  if (f.kind == FieldKind::Number) {
    out += f.key + " " + std::to_string(raw[0]) + "\n";
  } else if (isPlainText(raw)) {
    out += f.key + " \"";
    out.append(reinterpret_cast<const char*>(raw.data()) + 1, raw[0]);
    out += "\"\n";
  } else {
    out += f.key + "-bytes ";
    appendHex(out, raw);
    out += '\n';
  }
}

// The defaults of a menu the text form leaves fields of: readable colours,
// a plain single frame.
ChapterMenu kitDefaults() {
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

bool holdsMenuFile(std::span<const uint8_t> bytes) {
  return bytes.size() >= kMenuHeaderBytes &&
         (std::equal(kMenuSignature, kMenuSignature + 4, bytes.begin()) ||
          std::equal(kOldMenuSignature, kOldMenuSignature + 4, bytes.begin()));
}

std::optional<std::string> dumpMenuFile(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < kMenuHeaderBytes) {
    error = "too short for a menu file: " + std::to_string(bytes.size()) +
            " bytes (its settings take " + std::to_string(kMenuHeaderBytes) + ")";
    return std::nullopt;
  }
  std::string out = headerLine(kMenuKind) + "\n";
  if (!std::equal(kMenuSignature, kMenuSignature + 4, bytes.begin())) {
    out += "; not the signature the player reads\nsignature-bytes ";
    appendHex(out, bytes.first(4));
    out += '\n';
  }
  const size_t count = bytes[kCountOffset];
  out += "entries " + std::to_string(count) + "\n";
  for (const Field& f : headerFields()) dumpField(out, f, bytes.subspan(f.offset, f.size));
  // As many entries as the count names, the record holds and the file holds whole.
  size_t end = kMenuHeaderBytes;
  for (size_t k = 1; k <= std::min(count, kMaxMenuEntries) && menuFileBytes(k) <= bytes.size();
       ++k) {
    for (const Field& f : entryFields(k)) dumpField(out, f, bytes.subspan(f.offset, f.size));
    end = menuFileBytes(k);
  }
  const auto extra = bytes.subspan(end);
  if (!extra.empty()) out += "; bytes after the entries, which the player does not read\n";
  constexpr size_t kHexPerLine = 16;
  for (size_t i = 0; i < extra.size(); i += kHexPerLine) {
    out += "extra-bytes ";
    appendHex(out, extra.subspan(i, std::min(kHexPerLine, extra.size() - i)));
    out += '\n';
  }
  return out;
}

std::optional<std::vector<uint8_t>> buildMenuText(std::string_view text, std::string& error) {
  std::vector<uint8_t> bytes = buildMenuFile(kitDefaults());
  std::vector<uint8_t> extra;
  std::optional<uint8_t> count;
  size_t entries = 0;  // the highest entry the text names
  std::set<std::string, std::less<>> seen;
  size_t lineNumber = 0;
  for (std::string_view line : splitLines(text)) {
    ++lineNumber;
    const auto words = splitWords(line);
    if (words.empty() || words[0].starts_with(';')) continue;
    const auto fail = [&](std::string_view what) {
      error = lineError(lineNumber, what);
      return std::nullopt;
    };
    std::string key(words[0]);
    const bool asBytes = key.ends_with("-bytes");
    if (asBytes) key.resize(key.size() - 6);
    const auto hex = asBytes ? parseHex(std::span(words).subspan(1)) : std::nullopt;
    if (asBytes && !hex) return fail("\"" + key + "-bytes\" takes hexadecimal bytes");
    if (key == "extra" && asBytes) {
      extra.insert(extra.end(), hex->begin(), hex->end());
      continue;
    }
    if (!seen.insert(key).second) return fail("\"" + key + "\" is given twice");
    if (key == "signature" && asBytes) {
      if (hex->size() != 4) return fail("\"signature-bytes\" needs 4 hexadecimal bytes");
      std::copy(hex->begin(), hex->end(), bytes.begin());
      continue;
    }
    if (key == "entries" && !asBytes) {
      count = words.size() == 2 ? parseByte(words[1]) : std::nullopt;
      if (!count) return fail("\"entries\" needs one number, 0 to 255");
      continue;
    }
    std::vector<Field> fields = headerFields();
    size_t entry = 0;
    if (key.starts_with("entry-")) {
      const auto index = parseByte(std::string_view(key).substr(6, key.find('-', 6) - 6));
      if (!index || *index < 1 || *index > kMaxMenuEntries)
        return fail("entries are numbered 1 to " + std::to_string(kMaxMenuEntries));
      entry = *index;
      fields = entryFields(entry);
    }
    const auto field =
        std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.key == key; });
    if (field == fields.end()) return fail("unknown field \"" + std::string(words[0]) + "\"");
    if (entry > entries) {
      entries = entry;
      bytes.resize(menuFileBytes(entries), 0);
    }
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(field->offset);
    if (asBytes) {
      if (hex->size() != field->size)
        return fail("\"" + key + "-bytes\" needs " + std::to_string(field->size) +
                    " hexadecimal bytes");
      std::copy(hex->begin(), hex->end(), at);
      continue;
    }
    if (field->kind == FieldKind::Number) {
      const auto value = words.size() == 2 ? parseByte(words[1]) : std::nullopt;
      if (!value) return fail("\"" + key + "\" needs one number, 0 to 255");
      *at = *value;
      continue;
    }
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    if (open == std::string_view::npos || close == open)
      return fail("\"" + key + "\" needs its text between double quotes");
    const std::string_view value = line.substr(open + 1, close - open - 1);
    if (value.size() > field->size - 1)
      return fail("the " + key + " text is longer than " + std::to_string(field->size - 1) +
                  " characters");
    std::fill_n(at, field->size, uint8_t{0});
    *at = static_cast<uint8_t>(value.size());
    std::copy(value.begin(), value.end(), at + 1);
  }
  bytes[kCountOffset] = count.value_or(static_cast<uint8_t>(entries));
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  return bytes;
}

}  // namespace lp
