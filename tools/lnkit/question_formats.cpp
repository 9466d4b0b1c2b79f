// Question files in the kit: writers, dump and build.
#include "tools/lnkit/question_formats.h"

#include <algorithm>
#include <set>

#include "platform/bytes/byte_reader.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

// A text field holds a length byte and CHARS characters; a flag field (chars 0) one byte.
struct Field {
  std::string name;
  size_t chars = 0;
  bool flag = false;
};

struct Layout {
  std::string_view kind;
  size_t recordBytes = 0;
  std::vector<Field> fields;  // in file order
};

void addTexts(std::vector<Field>& fields, char letter, int count, size_t chars) {
  for (int i = 1; i <= count; ++i)
    fields.push_back({std::string(1, letter) + std::to_string(i), chars, false});
}

Layout quizLayout() {
  return {kQuizFileKind,
          kQuizRecordBytes,
          {{"first", kQuizTextChars, false}, {"second", kQuizTextChars, false}, {"flag", 0, true}}};
}

Layout choiceLayout() {
  Layout l{kChoiceFileKind, kChoiceRecordBytes, {}};
  addTexts(l.fields, 'a', 4, kChoiceLineChars);
  addTexts(l.fields, 'b', 5, kChoiceLineChars);
  l.fields.push_back({"c", kLabelChars, false});
  addTexts(l.fields, 'd', 7, kInformationChars);
  l.fields.push_back({"flag", 0, true});
  return l;
}

Layout testLayout() {
  Layout l{kTestFileKind, kTestRecordBytes, {}};
  addTexts(l.fields, 'a', 4, kTestLineChars);
  addTexts(l.fields, 'b', 1, kTestLineChars);
  addTexts(l.fields, 'k', 9, kKeywordChars);
  l.fields.push_back({"c", kTestLabelChars, false});
  addTexts(l.fields, 'd', 7, kTestInformationChars);
  l.fields.push_back({"flag", 0, true});
  return l;
}

size_t fieldBytes(const Field& f) {
  return f.flag ? 1 : f.chars + 1;
}

// Whether a quoted line rebuilds the text field byte for byte: a length
// within the field, printable characters, zeros after them.
bool isPlainText(std::span<const uint8_t> field) {
  const size_t used = field[0];
  if (used > field.size() - 1) return false;
  for (size_t i = 1; i < field.size(); ++i) {
    if (i <= used && (field[i] < ' ' || field[i] == 0x7F)) return false;
    if (i > used && field[i] != 0) return false;
  }
  return true;
}

std::optional<std::string> dumpRecords(const Layout& layout, std::span<const uint8_t> bytes) {
  std::string out = headerLine(layout.kind) + "\n";
  const size_t records = bytes.size() / layout.recordBytes;
  for (size_t n = 0; n < records; ++n) {
    out += "record\n";
    size_t offset = n * layout.recordBytes;
    for (const Field& f : layout.fields) {
      const auto raw = bytes.subspan(offset, fieldBytes(f));
      offset += raw.size();
      if (f.flag) {
        out += "flag " + std::to_string(raw[0]) + "\n";
      } else if (isPlainText(raw)) {
        const std::string_view text(reinterpret_cast<const char*>(raw.data()) + 1, raw[0]);
        out += f.name + " \"" + std::string(text) + "\"\n";
      } else {
        out += f.name + "-bytes ";
        appendHex(out, raw);
        out += '\n';
      }
    }
  }
  const auto tail = bytes.subspan(records * layout.recordBytes);
  if (!tail.empty()) out += "; bytes after the last whole record, which the player ignores\n";
  constexpr size_t kHexPerLine = 16;
  for (size_t i = 0; i < tail.size(); i += kHexPerLine) {
    out += "tail-bytes ";
    appendHex(out, tail.subspan(i, std::min(kHexPerLine, tail.size() - i)));
    out += '\n';
  }
  return out;
}

std::optional<std::vector<uint8_t>> buildRecords(const Layout& layout, std::string_view text,
                                                 std::string& error) {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> tail;
  std::set<std::string, std::less<>> seen;
  bool inRecord = false;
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
    if (key == "record") {
      if (words.size() != 1) return fail("\"record\" takes nothing after it");
      if (!tail.empty()) return fail("a record after the tail bytes");
      bytes.resize(bytes.size() + layout.recordBytes, 0);
      seen.clear();
      inRecord = true;
      continue;
    }
    const bool asBytes = key.ends_with("-bytes");
    if (asBytes) key.resize(key.size() - 6);
    std::vector<uint8_t> hex;
    if (asBytes) {
      for (size_t i = 1; i < words.size(); ++i) {
        const auto value = parseHexByte(words[i]);
        if (!value) return fail("\"" + key + "-bytes\" takes hexadecimal bytes");
        hex.push_back(*value);
      }
    }
    if (key == "tail" && asBytes) {
      tail.insert(tail.end(), hex.begin(), hex.end());
      continue;
    }
    size_t offset = bytes.size() - (inRecord ? layout.recordBytes : 0);
    const Field* field = nullptr;
    for (const Field& f : layout.fields) {
      if (f.name == key) {
        field = &f;
        break;
      }
      offset += fieldBytes(f);
    }
    if (!field) return fail("unknown field \"" + std::string(words[0]) + "\"");
    if (!inRecord) return fail("\"" + key + "\" before the first \"record\" line");
    if (!seen.insert(key).second) return fail("\"" + key + "\" is given twice in this record");
    const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    if (asBytes) {
      if (hex.size() != fieldBytes(*field))
        return fail("\"" + key + "-bytes\" needs " + std::to_string(fieldBytes(*field)) +
                    " hexadecimal bytes");
      std::copy(hex.begin(), hex.end(), at);
      continue;
    }
    if (field->flag) {
      const auto value = words.size() == 2 ? parseByte(words[1]) : std::nullopt;
      if (!value) return fail("\"flag\" needs one number, 0 to 255");
      *at = *value;
      continue;
    }
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    if (open == std::string_view::npos || close == open)
      return fail("\"" + key + "\" needs its text between double quotes");
    const std::string_view value = line.substr(open + 1, close - open - 1);
    if (value.size() > field->chars)
      return fail("the " + key + " text is longer than " + std::to_string(field->chars) +
                  " characters");
    *at = static_cast<uint8_t>(value.size());
    std::copy(value.begin(), value.end(), at + 1);
  }
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

}  // namespace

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

bool holdsQuestionFile(std::span<const uint8_t>) {
  return false;
}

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
