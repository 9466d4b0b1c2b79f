// Writes scrambled chapter files and reads them back to plain text.
#include "tools/lnkit/chapter_writer.h"

#include <algorithm>

#include "engine/chapter_scramble.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kEndOfFile = 0x1A;

bool isLineBreakOrEnd(uint8_t byte) {
  return byte == kCr || byte == kLf || byte == kEndOfFile;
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
                                                    std::string& error, size_t firstLineNumber) {
  const auto& signature =
      form == ScrambleForm::Older ? kOlderScrambledSignature : kNewerScrambledSignature;
  std::vector<uint8_t> out(signature.begin(), signature.end());
  out.push_back(kCr);
  out.push_back(kLf);
  size_t lineNumber = firstLineNumber - 1;
  for (std::string_view plainLine : splitLines(plainText)) {
    ++lineNumber;
    std::string line(plainLine);
    scrambleLine(line);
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

std::optional<std::string> descrambleChapter(std::span<const uint8_t> bytes, std::string& error) {
  if (!scrambledFormOf(bytes)) {
    error = "not a scrambled chapter (no scrambled signature)";
    return std::nullopt;
  }
  // The whole first line, signature included, is the signature line; the
  // end-of-file byte ends the text just as the physical end does.
  size_t pos = 0;
  while (pos < bytes.size() && bytes[pos] != kLf) ++pos;
  if (pos < bytes.size()) ++pos;
  const auto endOfText =
      std::find(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end(), kEndOfFile);
  const std::string_view rest(reinterpret_cast<const char*>(bytes.data()) + pos,
                              static_cast<size_t>(endOfText - bytes.begin()) - pos);
  std::string text;
  size_t lineNumber = 0;
  for (std::string_view scrambled : splitLines(rest)) {
    ++lineNumber;
    std::string line(scrambled);
    descrambleLine(line);
    if (line.find_first_of("\r\n") != std::string::npos) {
      error = lineError(lineNumber, "descrambles into a line break");
      return std::nullopt;
    }
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace lp
