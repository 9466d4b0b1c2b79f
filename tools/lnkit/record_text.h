// The field tables behind the kit's record text forms: one field a line, as
// "KEY NUMBER", "KEY \"TEXT\"" (a counted text) or "KEY-bytes HEX".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

enum class FieldKind { Number, Text, Raw };

struct RecordField {
  std::string key;
  FieldKind kind;
  size_t offset;  // from the start of its record
  size_t size;    // bytes in the file; a text holds size - 1 characters
};

// The first field of FIELDS named KEY, or null.
const RecordField* findField(std::span<const RecordField> fields, std::string_view key);

// Whether a quoted line rebuilds the counted text FIELD byte for byte: a
// length within the field, printable characters, zeros after them.
bool isPlainText(std::span<const uint8_t> field);

// The line of FIELD, whose bytes are RAW: its number, its quoted text, or
// else its bytes in hexadecimal. A Raw field of zeros has no line.
void dumpField(std::string& out, const RecordField& field, std::span<const uint8_t> raw);

// "signature-bytes" with a comment before it, when SIGNATURE is not EXPECTED.
void dumpSignature(std::string& out, std::span<const uint8_t> signature,
                   std::span<const uint8_t> expected);

// BYTES as "KEY-bytes" lines of sixteen.
void dumpHexLines(std::string& out, std::string_view key, std::span<const uint8_t> bytes);

// The first word of a field line: the field's key, and whether it is the
// "KEY-bytes" form.
struct FieldKey {
  std::string key;
  bool asBytes = false;
};
FieldKey readFieldKey(std::string_view word);

// Every word a hexadecimal pair, or nothing if one is not.
std::optional<std::vector<uint8_t>> parseHexWords(std::span<const std::string_view> words);

// Sets FIELD, whose bytes are AT, from its LINE (split into WORDS). HEX is
// what a "KEY-bytes" line holds (nothing if it is not one or its words are
// not all hexadecimal). Returns what is wrong with the line, if anything.
std::optional<std::string> readField(std::span<uint8_t> at, const RecordField& field, bool asBytes,
                                     const std::optional<std::vector<uint8_t>>& hex,
                                     std::span<const std::string_view> words,
                                     std::string_view line);

}  // namespace lp
