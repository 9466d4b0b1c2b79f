// Writes scrambled chapter files and reads them back to plain text.
#include "tools/lnkit/chapter_writer.h"

#include <algorithm>

#include "engine/chapter_scramble.h"
#include "engine/scramble_recovery.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kEndOfFile = 0x1A;

bool isLineBreakOrEnd(uint8_t byte) {
  return byte == kCr || byte == kLf || byte == kEndOfFile;
}

// Whether the player, finding the offsets of the scrambled chapter BYTES as it
// does, takes OFFSETS, the pair it was written with; otherwise ERROR says
// which it would take and why, naming a line as a line of the plain text
// whose first line is FIRSTLINENUMBER.
bool playerFindsOffsets(std::span<const uint8_t> bytes, ScrambleOffsets offsets, std::string& error,
                        size_t firstLineNumber) {
  const ScrambleOffsets found = recoverScrambleOffsets(bytes).offsets;
  if (found == offsets) return true;
  const std::string taken = "the player would descramble it with the offsets " + offsetsText(found);
  if (const auto stray = firstStrayByte(bytes, offsets)) {
    error = lineError(firstLineNumber + stray->line - 1,
                      "column " + std::to_string(stray->column) + ": character " +
                          std::to_string(stray->byte) + " is no chapter text, so " + taken);
  } else {
    const std::string why = found == kDefaultScrambleOffsets
                                ? ", its own, which read the text as a chapter too"
                                : ", whose text reads more like a chapter";
    error = taken + why + ", not with " + offsetsText(offsets) +
            " (lessonplay --scramble-offsets " + offsetsText(offsets) + " plays it)";
  }
  return false;
}

}  // namespace

std::optional<ScrambleForm> scrambledFormOf(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4) return std::nullopt;
  if (std::equal(kOlderScrambledSignature.begin(), kOlderScrambledSignature.end(), bytes.begin()))
    return ScrambleForm::Older;
  if (std::equal(kNewerScrambledSignature.begin(), kNewerScrambledSignature.end(), bytes.begin()))
    return ScrambleForm::Newer;
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> scrambleChapter(std::string_view plainText, ScrambleForm form,
                                                    std::string& error, size_t firstLineNumber,
                                                    ScrambleOffsets offsets) {
  const auto& signature =
      form == ScrambleForm::Older ? kOlderScrambledSignature : kNewerScrambledSignature;
  std::vector<uint8_t> out(signature.begin(), signature.end());
  out.push_back(kCr);
  out.push_back(kLf);
  size_t lineNumber = firstLineNumber - 1;
  for (std::string_view plainLine : splitLines(plainText)) {
    ++lineNumber;
    std::string line(plainLine);
    scrambleLine(line, offsets);
    for (size_t i = 0; i < line.size(); ++i) {
      if (isLineBreakOrEnd(static_cast<uint8_t>(line[i]))) {
        error = lineError(lineNumber, "column " + std::to_string(i + 1) + ": character " +
                                          std::to_string(static_cast<uint8_t>(plainLine[i])) +
                                          " cannot be scrambled (it would become a line break "
                                          "or end of file)");
        return std::nullopt;
      }
    }
    out.insert(out.end(), line.begin(), line.end());
    out.push_back(kCr);
    out.push_back(kLf);
  }
  return out;
}

std::optional<std::vector<uint8_t>> scrambleChapterForPlayer(std::string_view plainText,
                                                             ScrambleForm form, std::string& error,
                                                             size_t firstLineNumber,
                                                             ScrambleOffsets offsets) {
  auto bytes = scrambleChapter(plainText, form, error, firstLineNumber, offsets);
  if (bytes && !playerFindsOffsets(*bytes, offsets, error, firstLineNumber)) return std::nullopt;
  return bytes;
}

std::vector<std::string_view> splitChapterLines(std::string_view fileText) {
  const size_t end = fileText.find(static_cast<char>(kEndOfFile));
  const std::string_view text = fileText.substr(0, end);
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t stop = text.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, stop - start));
    start = stop + 1;
    if (text[stop] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::optional<std::string> descrambleChapter(std::span<const uint8_t> bytes, std::string& error,
                                             ScrambleOffsets offsets) {
  if (!scrambledFormOf(bytes)) {
    error = "not a scrambled chapter (no scrambled signature)";
    return std::nullopt;
  }
  const std::string_view fileText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const auto lines = splitChapterLines(fileText);
  std::string text;
  // The whole first line, signature included, is the signature line.
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string line(lines[i]);
    descrambleLine(line, offsets);
    if (line.find_first_of("\r\n") != std::string::npos) {
      error = lineError(i + 1, "descrambles into a line break");
      return std::nullopt;
    }
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace lp
