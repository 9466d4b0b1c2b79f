// The lesson's quiz and test files in the kit: their layouts follow the
// counts and flags inside them, so dump and build walk one layout function
// over the bytes (found in the file, or written so far).
#include "tools/lnkit/lesson_quiz_formats.h"

#include <algorithm>
#include <map>
#include <set>

#include "features/quizzes/quiz_file.h"
#include "features/quizzes/test_file.h"
#include "tools/lnkit/record_text.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

constexpr size_t kSignatureBytes = 4;

// Fields laid end to end from the signature on. Only those that begin at
// FROM or later and within the bytes a layout is given are listed, the
// others only counted: a dump lists them all and stops at the first field
// the bytes do not hold whole; a build, which lays out its bytes again for
// each field, only wants the field that begins where its bytes end, so that
// it neither lists the fields before nor lays out the rest of the file.
struct Fields {
  Fields(std::span<const uint8_t> bytes, size_t firstOffset)
      : from(firstOffset), end(bytes.size()) {
    list.reserve(from == 0 ? 32 : 1);
  }

  std::vector<RecordField> list;
  size_t at = kSignatureBytes;
  size_t from;
  size_t end;

  void add(std::string key, FieldKind kind, size_t size) {
    if (at >= from && at <= end) list.push_back({std::move(key), kind, at, size});
    at += size;
  }
  void number(std::string key) { add(std::move(key), FieldKind::Number, 1); }
  void text(std::string key, size_t chars) { add(std::move(key), FieldKind::Text, chars + 1); }
  void texts(const std::string& prefix, size_t count, size_t chars) {
    const size_t size = chars + 1;
    // Those before FROM, counted without their keys.
    size_t i = 1;
    if (at < from) {
      const size_t before = std::min(count, (from - at) / size);
      at += before * size;
      i += before;
    }
    for (; i <= count && at <= end; ++i) text(prefix + std::to_string(i), chars);
    at += (count + 1 - i) * size;  // those past the end
  }
};

// The fields of a file whose bytes are BYTES, from the offset FROM on.
using Layout = std::vector<RecordField> (*)(std::span<const uint8_t> bytes, size_t from);

std::optional<uint8_t> byteAt(std::span<const uint8_t> bytes, size_t offset) {
  if (offset >= bytes.size()) return std::nullopt;
  return bytes[offset];
}

// A one-character counted text: "Y" means yes.
std::optional<bool> flagAt(std::span<const uint8_t> bytes, size_t offset) {
  if (offset + 1 >= bytes.size()) return std::nullopt;
  return bytes[offset] >= 1 && bytes[offset + 1] == 'Y';
}

std::vector<RecordField> quizLayout(std::span<const uint8_t> bytes, size_t from) {
  Fields f(bytes, from);
  f.text("title", kQuizTitleChars);
  f.number("type");
  f.number("instruction-column");
  f.texts("instruction-", 3, kInstructionChars);
  const size_t pairsAt = f.at;
  f.number("pairs");
  f.number("left-column");
  f.number("right-column");
  const size_t n = byteAt(bytes, pairsAt).value_or(0);
  f.texts("left-", n, kQuizItemChars);
  f.texts("right-", n, kQuizItemChars);
  f.texts("grade-", kGradeTexts, kGradeTextChars);
  return f.list;
}

// A hint block; false when its line count lies beyond BYTES.
bool addHint(Fields& f, std::span<const uint8_t> bytes, const std::string& prefix) {
  const size_t countAt = f.at;
  f.number(prefix + "-lines");
  f.number(prefix + "-width");
  const auto count = byteAt(bytes, countAt);
  if (!count) return false;
  f.texts(prefix + "-", *count, kTestLineChars);
  return true;
}

std::vector<RecordField> testLayout(std::span<const uint8_t> bytes, size_t from) {
  Fields f(bytes, from);
  f.text("title", 30);
  f.number("type");
  const size_t introAt = f.at;
  f.text("intro-hint", 1);
  const auto intro = flagAt(bytes, introAt);
  if (!intro) return f.list;
  if (*intro && !addHint(f, bytes, "intro-hint")) return f.list;
  // Each record takes at least five bytes, so the records end with the data.
  for (size_t k = 1; f.at <= bytes.size(); ++k) {
    const std::string q = "q" + std::to_string(k);
    const size_t markAt = f.at;
    f.number("mark-" + std::to_string(k));
    const auto mark = byteAt(bytes, markAt);
    if (!mark) return f.list;
    if (*mark != kQuestionMark) break;
    const size_t countsAt = f.at;
    f.number(q + "-lines");
    f.number(q + "-choices");
    f.text(q + "-hint", 1);
    const auto lines = byteAt(bytes, countsAt);
    const auto choices = byteAt(bytes, countsAt + 1);
    const auto hint = flagAt(bytes, countsAt + 2);
    if (!lines || !choices || !hint) return f.list;
    f.texts(q + "-line-", *lines, kTestLineChars);
    f.texts(q + "-choice-", *choices, kTestLineChars);
    if (*hint && !addHint(f, bytes, q + "-hint")) return f.list;
  }
  f.texts("grade-", kGradeTexts, kGradeTextChars);
  return f.list;
}

// Every file dumps: what the layout does not reach, or the file leaves
// unfinished, is kept as bytes.
std::string dumpSequential(std::string_view kind, std::span<const uint8_t> signature,
                           const Layout& layout, std::span<const uint8_t> bytes) {
  std::string out = headerLine(kind) + "\n";
  if (bytes.size() < kSignatureBytes) {
    // What there is of the signature, kept as it is.
    out += "; the file ends inside its signature\nsignature-bytes";
    if (!bytes.empty()) out += ' ';
    appendHex(out, bytes);
    out += "\ntruncated\n";
    return out;
  }
  dumpSignature(out, bytes.first(kSignatureBytes), signature);
  size_t end = kSignatureBytes;
  bool truncated = false;
  for (const RecordField& f : layout(bytes, 0)) {
    if (f.offset + f.size > bytes.size()) {
      truncated = true;
      break;
    }
    dumpField(out, f, bytes.subspan(f.offset, f.size));
    end = f.offset + f.size;
  }
  if (truncated) {
    out += "; the file ends inside the next field\ntruncated\n";
  } else if (end < bytes.size()) {
    out += "; bytes after the last field, which the player does not read\n";
  }
  dumpHexLines(out, "tail", bytes.subspan(end));
  return out;
}

// A field's line as given, within the text being built.
struct FieldLine {
  std::string_view line;
  std::vector<std::string_view> words;
  bool asBytes = false;
  std::optional<std::vector<uint8_t>> hex;
};
using FieldLines = std::map<std::string, FieldLine, std::less<>>;

// The highest I of the keys PREFIX + I, where an I past what a count byte
// holds counts as one past it, however many digits it has. The keys that
// begin with a prefix stand together in the map, from the first not before
// the prefix.
size_t highestIndex(const FieldLines& lines, std::string_view prefix) {
  constexpr size_t kPastAnyCount = 256;
  size_t highest = 0;
  for (auto it = lines.lower_bound(prefix); it != lines.end() && it->first.starts_with(prefix);
       ++it) {
    const std::string_view rest = std::string_view(it->first).substr(prefix.size());
    if (rest.empty() ||
        !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    size_t index = 0;
    for (const char c : rest)
      index = std::min(index * 10 + static_cast<size_t>(c - '0'), kPastAnyCount);
    highest = std::max(highest, index);
  }
  return highest;
}

bool anyKeyStartsWith(const FieldLines& lines, std::string_view prefix) {
  const auto it = lines.lower_bound(prefix);
  return it != lines.end() && it->first.starts_with(prefix);
}

// The value a field left out of the text takes.
void writeDefault(std::span<uint8_t> at, const RecordField& f, const FieldLines& lines) {
  const std::string& key = f.key;
  auto count = [&](std::string_view prefix) {
    at[0] = static_cast<uint8_t>(std::min<size_t>(highestIndex(lines, prefix), 255));
  };
  if (key == "pairs") {
    at[0] = static_cast<uint8_t>(std::min<size_t>(
        std::max(highestIndex(lines, "left-"), highestIndex(lines, "right-")), 255));
  } else if (key == "type") {
    at[0] = 1;
  } else if (key == "instruction-column") {
    at[0] = 5;
  } else if (key == "left-column") {
    at[0] = 3;
  } else if (key == "right-column") {
    at[0] = 41;
  } else if (key.ends_with("-width")) {
    at[0] = 60;
  } else if (key.starts_with("mark-")) {
    at[0] = anyKeyStartsWith(lines, "q" + key.substr(5) + "-") ? kQuestionMark : 0;
  } else if (key.ends_with("-hint-lines")) {
    count(key.substr(0, key.size() - 5));
  } else if (key.ends_with("-lines")) {
    count(key.substr(0, key.size() - 5) + "line-");
  } else if (key.ends_with("-choices")) {
    count(key.substr(0, key.size() - 7) + "choice-");
  } else if (key.ends_with("hint")) {
    at[0] = 1;
    at[1] = anyKeyStartsWith(lines, key + "-") ? 'Y' : 'N';
  }
}

std::optional<std::vector<uint8_t>> buildSequential(std::span<const uint8_t> signature,
                                                    const Layout& layout, std::string_view text,
                                                    std::string& error) {
  FieldLines lines;
  std::vector<uint8_t> tail;
  std::vector<uint8_t> bytes(signature.begin(), signature.end());
  std::optional<std::vector<uint8_t>> signatureGiven;
  bool truncated = false;
  const bool read = readFieldLines(
      text, error,
      [&](std::string_view line, std::span<const std::string_view> words) -> LineProblem {
        if (words[0] == "truncated" && words.size() == 1) {
          truncated = true;
          return std::nullopt;
        }
        const auto [key, asBytes] = readFieldKey(words[0]);
        const auto hex = asBytes ? parseHexWords(words.subspan(1)) : std::nullopt;
        if (asBytes && !hex) return "\"" + key + "-bytes\" takes hexadecimal bytes";
        if (key == "tail" && asBytes) {
          tail.insert(tail.end(), hex->begin(), hex->end());
          return std::nullopt;
        }
        if (key == "signature" && asBytes) {
          if (hex->size() > kSignatureBytes)
            return "\"signature-bytes\" takes at most 4 hexadecimal bytes";
          signatureGiven = *hex;
          return std::nullopt;
        }
        FieldLine entry{line, {words.begin(), words.end()}, asBytes, hex};
        if (!lines.emplace(key, std::move(entry)).second) return "\"" + key + "\" is given twice";
        return std::nullopt;
      });
  if (!read) return std::nullopt;
  if (signatureGiven) {
    // Fewer than four bytes only for a file that ends inside its signature.
    if (signatureGiven->size() < kSignatureBytes && !(truncated && lines.empty())) {
      error = "\"signature-bytes\" needs 4 hexadecimal bytes, unless the file is truncated there";
      return std::nullopt;
    }
    bytes = *signatureGiven;
    if (bytes.size() < kSignatureBytes) return bytes;
  }
  std::set<std::string, std::less<>> used;
  for (;;) {
    if (truncated && used.size() == lines.size()) break;
    const std::vector<RecordField> fields = layout(bytes, bytes.size());
    const auto next = std::find_if(fields.begin(), fields.end(),
                                   [&](const RecordField& f) { return f.offset == bytes.size(); });
    if (next == fields.end()) break;
    bytes.resize(next->offset + next->size, 0);
    const std::span<uint8_t> at = std::span(bytes).subspan(next->offset, next->size);
    const auto given = lines.find(next->key);
    if (given == lines.end()) {
      writeDefault(at, *next, lines);
      continue;
    }
    const FieldLine& l = given->second;
    if (auto problem = readField(at, *next, l.asBytes, l.hex, l.words, l.line)) {
      error = *problem;
      return std::nullopt;
    }
    used.insert(next->key);
  }
  for (const auto& [key, line] : lines) {
    if (!used.contains(key)) {
      error = "\"" + key + "\" has no place in the file the other fields describe";
      return std::nullopt;
    }
  }
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

}  // namespace

bool holdsLessonQuizFile(std::span<const uint8_t> bytes) {
  return bytes.size() >= kSignatureBytes &&
         std::equal(kQuizSignature, kQuizSignature + kSignatureBytes, bytes.begin());
}

std::optional<std::string> dumpLessonQuizFile(std::span<const uint8_t> bytes, std::string&) {
  return dumpSequential(kLessonQuizKind, kQuizSignature, quizLayout, bytes);
}

std::optional<std::vector<uint8_t>> buildLessonQuizText(std::string_view text, std::string& error) {
  return buildSequential(kQuizSignature, quizLayout, text, error);
}

bool holdsLessonTestFile(std::span<const uint8_t> bytes) {
  return bytes.size() >= kSignatureBytes &&
         std::equal(kTestSignature, kTestSignature + kSignatureBytes, bytes.begin());
}

std::optional<std::string> dumpLessonTestFile(std::span<const uint8_t> bytes, std::string&) {
  return dumpSequential(kLessonTestKind, kTestSignature, testLayout, bytes);
}

std::optional<std::vector<uint8_t>> buildLessonTestText(std::string_view text, std::string& error) {
  return buildSequential(kTestSignature, testLayout, text, error);
}

}  // namespace lp
