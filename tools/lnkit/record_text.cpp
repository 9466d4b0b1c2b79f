// The field tables behind the kit's record text forms: dump and build of a
// field line.
#include "tools/lnkit/record_text.h"

#include <algorithm>

#include "tools/lnkit/text_form.h"

namespace lp {

// Dumps and reads the single field lines that the menu and question formats are made of. A format
// passes its table of fields and the bytes of one field: dumpField picks the number, quoted or
// hexadecimal form, and on the way back readFieldKey, parseHexWords, findField and readField are
// called in that order. A field found here is a pointer into the caller's table and holds only as
// long as that table does.
const RecordField* findField(std::span<const RecordField> fields, std::string_view key) {
  const auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const RecordField& f) { return f.key == key; });
  return it == fields.end() ? nullptr : &*it;
}

// FIELD must have at least its length byte. In a field of five bytes, 2 'H' 'i' 0 0 is plain, but
// 2 'H' 'i' 'x' 0 is not: readField would put a zero for the 'x'.
bool isPlainText(std::span<const uint8_t> field) {
  const size_t used = field[0];
  if (used > field.size() - 1) return false;
  for (size_t i = 1; i < field.size(); ++i) {
    // Control characters would break up the line; bytes above 0x7F pass, as do double quotes.
    if (i <= used && (field[i] < ' ' || field[i] == 0x7F)) return false;
    if (i > used && field[i] != 0) return false;
  }
  return true;
}

void dumpField(std::string& out, const RecordField& field, std::span<const uint8_t> raw) {
  if (field.kind == FieldKind::Raw &&
      std::all_of(raw.begin(), raw.end(), [](uint8_t b) { return b == 0; }))
    return;
  // Appended piece by piece: a field's line makes no text of its own.
  out += field.key;
  if (field.kind == FieldKind::Number) {
    out += ' ';
    out += std::to_string(raw[0]);
    out += '\n';
    return;
  }
  if (field.kind == FieldKind::Text && isPlainText(raw)) {
    out += " \"";
    out.append(reinterpret_cast<const char*>(raw.data()) + 1, raw[0]);
    out += "\"\n";
    return;
  }
  // Reached by Raw fields that are not all zeros and by texts a quoted line would change.
  out += "-bytes ";
  appendHex(out, raw);
  out += '\n';
}

void dumpSignature(std::string& out, std::span<const uint8_t> signature,
                   std::span<const uint8_t> expected) {
  if (std::equal(signature.begin(), signature.end(), expected.begin(), expected.end())) return;
  out += "; not the signature the player reads\nsignature-bytes ";
  appendHex(out, signature);
  out += '\n';
}

void dumpHexLines(std::string& out, std::string_view key, std::span<const uint8_t> bytes) {
  // Twenty bytes give a line of sixteen and one of four; no bytes give no line.
  constexpr size_t kHexPerLine = 16;
  for (size_t i = 0; i < bytes.size(); i += kHexPerLine) {
    out += key;
    out += "-bytes ";
    appendHex(out, bytes.subspan(i, std::min(kHexPerLine, bytes.size() - i)));
    out += '\n';
  }
}

FieldKey readFieldKey(std::string_view word) {
  FieldKey key{std::string(word), word.ends_with("-bytes")};
  // Six is the length of "-bytes": "title-bytes" becomes "title".
  if (key.asBytes) key.key.resize(key.key.size() - 6);
  return key;
}

// No words give an empty list, not a failure, so a bare "KEY-bytes" is refused only where a size
// is required.
std::optional<std::vector<uint8_t>> parseHexWords(std::span<const std::string_view> words) {
  std::vector<uint8_t> out(words.size());
  for (size_t i = 0; i < words.size(); ++i) {
    const auto value = parseHexByte(words[i]);
    if (!value) return std::nullopt;
    out[i] = *value;
  }
  return out;
}

std::optional<std::string> readField(std::span<uint8_t> at, const RecordField& field, bool asBytes,
                                     const std::optional<std::vector<uint8_t>>& hex,
                                     std::span<const std::string_view> words,
                                     std::string_view line) {
  const std::string& key = field.key;
  if (asBytes || field.kind == FieldKind::Raw) {
    // The whole field must be given, length byte and padding included; a Raw field has no other
    // form.
    if (!asBytes || !hex || hex->size() != field.size)
      return "\"" + key + "-bytes\" needs " + std::to_string(field.size) + " hexadecimal bytes";
    std::copy(hex->begin(), hex->end(), at.begin());
    return std::nullopt;
  }
  if (field.kind == FieldKind::Number) {
    const auto value = words.size() == 2 ? parseByte(words[1]) : std::nullopt;
    if (!value) return "\"" + key + "\" needs one number, 0 to 255";
    at[0] = *value;
    return std::nullopt;
  }
  // The text stands between the first and the last double quote, so it may hold quotes.
  const size_t open = line.find('"');
  const size_t close = line.rfind('"');
  // With a single quote in the line both searches find the same place.
  if (open == std::string_view::npos || close == open)
    return "\"" + key + "\" needs its text between double quotes";
  const std::string_view text = line.substr(open + 1, close - open - 1);
  if (text.size() > field.size - 1)
    return "the " + key + " text is longer than " + std::to_string(field.size - 1) + " characters";
  // Cleared first, so that a short text leaves nothing of a longer default behind it and
  // isPlainText holds for the result.
  std::fill(at.begin(), at.end(), uint8_t{0});
  at[0] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), at.begin() + 1);
  return std::nullopt;
}

}  // namespace lp
