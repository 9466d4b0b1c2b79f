// The text form of a chapter file: a header line naming its form, then the
// script lines as plain text.
#include "tools/lnkit/chapter_text.h"

#include <algorithm>

#include "engine/chapter_scramble.h"
#include "engine/scramble_recovery.h"
#include "platform/options.h"
#include "tools/lnkit/chapter_writer.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

constexpr std::string_view kPlain = "plain";
constexpr std::string_view kOlder = "scrambled-older";
constexpr std::string_view kNewer = "scrambled-newer";

// The text after the header line, and the number of that line.
struct Body {
  std::string_view text;
  size_t firstLineNumber = 1;
};

Body bodyAfterHeader(std::string_view text) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos) return {{}, 2};
  return {text.substr(end + 1), 2};
}

constexpr std::string_view kOffsetsSetting = "offsets=";

std::string offsetsSetting(ScrambleOffsets offsets) {
  return std::string(kOffsetsSetting) + offsetsText(offsets);
}

}  // namespace

std::optional<ScrambleOffsets> parseOffsetsText(std::string_view text) {
  const auto pair = parseScrambleOffsets(text);
  if (!pair) return std::nullopt;
  return ScrambleOffsets{pair->first, pair->second};
}

bool holdsScrambledChapter(std::span<const uint8_t> bytes) {
  return scrambledFormOf(bytes).has_value() ||
         (bytes.size() >= 4 &&
          std::equal(kOldChapterSignature.begin(), kOldChapterSignature.end(), bytes.begin()));
}

std::optional<std::string> dumpChapter(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() >= 4 &&
      std::equal(kOldChapterSignature.begin(), kOldChapterSignature.end(), bytes.begin())) {
    error = "a chapter of the old \"CHP\" structure, which the player no longer reads";
    return std::nullopt;
  }
  std::string out;
  std::string plain;
  std::vector<std::string_view> lines;
  if (const auto form = scrambledFormOf(bytes)) {
    // The offsets the player would use, written so that build makes the same bytes.
    const ScrambleOffsets offsets = recoverScrambleOffsets(bytes).offsets;
    const auto text = descrambleChapter(bytes, error, offsets);
    if (!text) return std::nullopt;
    out = headerLine(kChapterKind, *form == ScrambleForm::Older ? kOlder : kNewer) + " " +
          offsetsSetting(offsets);
    plain = *text;
    // Split at the line breaks only: a descrambled 0x1A is a character of
    // its line, the end-of-file byte counts in the scrambled bytes alone.
    lines = splitLines(plain);
  } else {
    plain.assign(bytes.begin(), bytes.end());
    out = headerLine(kChapterKind, kPlain);
    lines = splitChapterLines(plain);
  }
  out += '\n';
  for (std::string_view line : lines) {
    out += line;
    out += '\n';
  }
  return out;
}

std::optional<std::vector<uint8_t>> buildChapter(std::string_view text, std::string& error) {
  const auto header = readHeader(text);
  if (!header || header->kind != kChapterKind) {
    if (header) {
      error = "line 1: a \"" + header->kind + "\" text, not a chapter";
      return std::nullopt;
    }
    return scrambleChapterForPlayer(text, ScrambleForm::Newer, error);
  }
  const Body body = bodyAfterHeader(text);
  if (header->variant == kOlder || header->variant == kNewer) {
    ScrambleOffsets offsets = kDefaultScrambleOffsets;
    if (!header->setting.empty()) {
      const std::string_view setting = header->setting;
      const auto given = setting.starts_with(kOffsetsSetting)
                             ? parseOffsetsText(setting.substr(kOffsetsSetting.size()))
                             : std::nullopt;
      if (!given) {
        error = lineError(1, "\"" + header->setting + "\" is not offsets=ODD,EVEN (0 to 255)");
        return std::nullopt;
      }
      offsets = *given;
    }
    return scrambleChapterForPlayer(
        body.text, header->variant == kOlder ? ScrambleForm::Older : ScrambleForm::Newer, error,
        body.firstLineNumber, offsets);
  }
  if (!header->setting.empty()) {
    error = lineError(1, "a plain chapter takes no \"" + header->setting + "\"");
    return std::nullopt;
  }
  if (header->variant != kPlain) {
    error = lineError(1, "unknown chapter form \"" + header->variant + "\" (plain, " +
                             std::string(kOlder) + " or " + std::string(kNewer) + ")");
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  for (std::string_view line : splitLines(body.text)) {
    out.insert(out.end(), line.begin(), line.end());
    out.push_back('\r');
    out.push_back('\n');
  }
  return out;
}

}  // namespace lp
