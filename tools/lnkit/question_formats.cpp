// Question files in the kit: writers, dump and build.
#include "tools/lnkit/question_formats.h"

#include <algorithm>
#include <set>

#include "platform/bytes/byte_reader.h"
#include "tools/lnkit/record_text.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

// Turns quiz, multiple-choice and test files into text and back, and writes them from records. A
// Layout describes one kind as a run of fixed-size fields, and dumpRecords and buildRecords do the
// work for all three kinds by walking it; the public dump and build functions only choose the
// layout. The three writers put out the same fields by hand, so a layout and its writer must
// change together. The field sizes of a layout must add up to its recordBytes, as both directions
// step through a file by that number.
struct Layout {
  std::string_view kind;
  size_t recordBytes = 0;
  std::vector<RecordField> fields;  // in file order
};

// Each field starts where the one before it ends, so the order of the calls alone sets the
// offsets. In a quiz record "first" is at 0 and "second" at kQuizTextChars + 1, the 1 being the
// length byte.
void addField(Layout& l, std::string key, size_t chars) {
  const size_t offset = l.fields.empty() ? 0 : l.fields.back().offset + l.fields.back().size;
  l.fields.push_back({std::move(key), FieldKind::Text, offset, chars + 1});
}

// Names count from 1: 'a' with 4 gives a1 to a4, and a count of 1 still gives a numbered name, as
// with b1 in a test.
void addTexts(Layout& l, char letter, int count, size_t chars) {
  for (int i = 1; i <= count; ++i) addField(l, std::string(1, letter) + std::to_string(i), chars);
}

// Every record ends in its one-byte flag.
void addFlag(Layout& l) {
  // A text of no characters takes just its length byte, which gives the one-byte size and the
  // right offset; the kind is then changed so that the byte is read as a number.
  addField(l, "flag", 0);
  l.fields.back().kind = FieldKind::Number;
}

// The layouts are made once: every dump and build of a file walks one.
const Layout& quizLayout() {
  static const Layout layout = [] {
    Layout l{kQuizFileKind, kQuizRecordBytes, {}};
    addField(l, "first", kQuizTextChars);
    addField(l, "second", kQuizTextChars);
    addFlag(l);
    return l;
  }();
  return layout;
}

// Eighteen fields: four a, five b, c, seven d and the flag, in the order buildChoiceFile writes
// them.
const Layout& choiceLayout() {
  static const Layout layout = [] {
    Layout l{kChoiceFileKind, kChoiceRecordBytes, {}};
    addTexts(l, 'a', 4, kChoiceLineChars);
    addTexts(l, 'b', 5, kChoiceLineChars);
    addField(l, "c", kLabelChars);
    addTexts(l, 'd', 7, kInformationChars);
    addFlag(l);
    return l;
  }();
  return layout;
}

// Twenty-three fields: four a, b1, nine k, c, seven d and the flag, in the order buildTestFile
// writes them.
const Layout& testLayout() {
  static const Layout layout = [] {
    Layout l{kTestFileKind, kTestRecordBytes, {}};
    addTexts(l, 'a', 4, kTestLineChars);
    addTexts(l, 'b', 1, kTestLineChars);
    addTexts(l, 'k', 9, kKeywordChars);
    addField(l, "c", kTestLabelChars);
    addTexts(l, 'd', 7, kTestInformationChars);
    addFlag(l);
    return l;
  }();
  return layout;
}

// Any length is accepted. Two and a half records give two "record" blocks and the last half as
// "tail-bytes"; an empty file gives the header line alone.
std::optional<std::string> dumpRecords(const Layout& layout, std::span<const uint8_t> bytes) {
  std::string out = headerLine(layout.kind) + "\n";
  const size_t records = bytes.size() / layout.recordBytes;
  for (size_t n = 0; n < records; ++n) {
    out += "record\n";
    const auto record = bytes.subspan(n * layout.recordBytes, layout.recordBytes);
    for (const RecordField& f : layout.fields) dumpField(out, f, record.subspan(f.offset, f.size));
  }
  const auto tail = bytes.subspan(records * layout.recordBytes);
  if (!tail.empty()) out += "; bytes after the last whole record, which the player ignores\n";
  dumpHexLines(out, "tail", tail);
  return out;
}

// The record being read is always the last one in BYTES: a "record" line appends it as zeros, and
// the field lines after it fill it in, in any order.
std::optional<std::vector<uint8_t>> buildRecords(const Layout& layout, std::string_view text,
                                                 std::string& error) {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> tail;
  // The fields given in the record being read, by their place in the layout.
  std::vector<bool> seen(layout.fields.size());
  bool inRecord = false;
  const bool read = readFieldLines(
      text, error,
      [&](std::string_view line, std::span<const std::string_view> words) -> LineProblem {
        if (words[0] == "record") {
          if (words.size() != 1) return "\"record\" takes nothing after it";
          // The tail is put at the end of the file, so a record after it could not keep its place.
          if (!tail.empty()) return "a record after the tail bytes";
          // Zeros are an empty text or a flag of 0, which is what a field left out comes to.
          bytes.resize(bytes.size() + layout.recordBytes, 0);
          std::fill(seen.begin(), seen.end(), false);
          inRecord = true;
          return std::nullopt;
        }
        const auto [key, asBytes] = readFieldKey(words[0]);
        const auto hex = asBytes ? parseHexWords(words.subspan(1)) : std::nullopt;
        if (asBytes && !hex) return "\"" + key + "-bytes\" takes hexadecimal bytes";
        // Taken before the checks on fields, as a long tail has several lines of this key and may
        // stand in a text with no record at all.
        if (key == "tail" && asBytes) {
          tail.insert(tail.end(), hex->begin(), hex->end());
          return std::nullopt;
        }
        const RecordField* field = findField(layout.fields, key);
        if (!field) return "unknown field \"" + std::string(words[0]) + "\"";
        if (!inRecord) return "\"" + key + "\" before the first \"record\" line";
        // findField returns a pointer into the layout's own vector, so the distance from its start
        // is the field's index in SEEN.
        const auto given = seen.begin() + (field - layout.fields.data());
        if (*given) return "\"" + key + "\" is given twice in this record";
        *given = true;
        // Counted back from the end: with three records begun, the open one starts two record
        // lengths in. The span is made anew for every line because a "record" line may move the
        // bytes.
        const size_t offset = bytes.size() - layout.recordBytes + field->offset;
        return readField(std::span(bytes).subspan(offset, field->size), *field, asBytes, hex, words,
                         line);
      });
  if (!read) return std::nullopt;
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

}  // namespace

// Must keep the order and widths of quizLayout, or a dump would cut the fields in the wrong
// places.
std::vector<uint8_t> buildQuizFile(std::span<const QuizRecord> records) {
  ByteWriter w;
  for (const QuizRecord& r : records) {
    w.counted(r.first, kQuizTextChars);
    w.counted(r.second, kQuizTextChars);
    w.u8(r.flag);
  }
  return w.take();
}

std::vector<uint8_t> buildChoiceFile(std::span<const ChoiceRecord> records) {
  ByteWriter w;
  for (const ChoiceRecord& r : records) {
    for (const auto& line : r.a) w.counted(line, kChoiceLineChars);
    for (const auto& answer : r.b) w.counted(answer, kChoiceLineChars);
    w.counted(r.c, kLabelChars);
    for (const auto& line : r.d) w.counted(line, kInformationChars);
    w.u8(r.flag);
  }
  return w.take();
}

std::vector<uint8_t> buildTestFile(std::span<const TestRecord> records) {
  ByteWriter w;
  for (const TestRecord& r : records) {
    for (const auto& line : r.a) w.counted(line, kTestLineChars);
    w.counted(r.b1, kTestLineChars);
    for (const auto& keyword : r.k) w.counted(keyword, kKeywordChars);
    w.counted(r.c, kTestLabelChars);
    for (const auto& line : r.d) w.counted(line, kTestInformationChars);
    w.u8(r.flag);
  }
  return w.take();
}

// The bytes are not looked at, so no file is ever recognised as a question file by its content.
bool holdsQuestionFile(std::span<const uint8_t>) {
  return false;
}

// ERROR is left alone here and in the other two dumps, since dumpRecords has no input it refuses.
std::optional<std::string> dumpQuizFile(std::span<const uint8_t> bytes, std::string&) {
  return dumpRecords(quizLayout(), bytes);
}
std::optional<std::vector<uint8_t>> buildQuizText(std::string_view text, std::string& error) {
  return buildRecords(quizLayout(), text, error);
}
std::optional<std::string> dumpChoiceFile(std::span<const uint8_t> bytes, std::string&) {
  return dumpRecords(choiceLayout(), bytes);
}
std::optional<std::vector<uint8_t>> buildChoiceText(std::string_view text, std::string& error) {
  return buildRecords(choiceLayout(), text, error);
}
std::optional<std::string> dumpTestFile(std::span<const uint8_t> bytes, std::string&) {
  return dumpRecords(testLayout(), bytes);
}
std::optional<std::vector<uint8_t>> buildTestText(std::string_view text, std::string& error) {
  return buildRecords(testLayout(), text, error);
}

}  // namespace lp
