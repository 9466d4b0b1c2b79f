// The text form of a page file: colours, the packing code and titled pages.
#include "tools/lnkit/page_format.h"

#include <algorithm>

#include "engine/hypertext/hypertext.h"
#include "tools/lnkit/screen_format.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

// Converts a page file to an editable text and back. dumpPageFile unpacks the pages into lines,
// runs its own output through buildPageFile and falls back to plain hexadecimal if the same bytes
// do not come back. buildPageFile first collects the pages, and only then fills in counts and
// widths left as "-", checks the limits, settles the packing codes and writes. The variant in the
// header line tells it whether the text holds pages or hexadecimal.
std::string rawText(std::span<const uint8_t> bytes) {
  return headerLine(kPageFileKind, kRawVariant) + "\n" + hexLines(bytes);
}

bool startsWithOld(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && bytes[0] == 0x03 && bytes[1] == 'H' &&
         ((bytes[2] == 'L' && bytes[3] == 'P') || (bytes[2] == 'Y' && bytes[3] == 'P'));
}

// A number 0..255, or "-" for the value the page's lines give.
// The width a page's lines give: the longest, at most the box's limit.
template <typename Lines>
size_t pageWidthOf(const Lines& lines) {
  size_t longest = 0;
  for (const auto& l : lines) longest = std::max(longest, l.size());
  // Lines of 40 and 81 characters give 78, not 81: the builder accepts lines longer than the
  // widest page, and the derived width still has to pass its limit. A page without lines gives 0.
  return std::min(longest, kMaxPageWidth);
}

bool parseNumberOrAuto(std::string_view word, std::optional<uint8_t>& value) {
  if (word == "-") {
    // True with an empty value means "-". A word that is no number also leaves the value empty but
    // returns false, so callers must test the result, not the value.
    value.reset();
    return true;
  }
  value = parseByte(word);
  return value.has_value();
}

}  // namespace

bool holdsPageFile(std::span<const uint8_t> bytes) {
  // Files of the older format count as page files here too; dumpPageFile then turns them down with
  // a message of their own.
  return (bytes.size() >= 4 && bytes[0] == 0x03 && bytes[1] == 'H' && bytes[2] == 0x04 &&
          bytes[3] == 'P') ||
         startsWithOld(bytes);
}

std::optional<std::string> dumpPageFile(std::span<const uint8_t> bytes, std::string& error) {
  if (startsWithOld(bytes)) {
    error = "a page file of the older format, which the player refuses";
    return std::nullopt;
  }
  PageFile file;
  const PageFileStatus status = readPageFile(bytes, PageFileKind::Help, file);
  if (status == PageFileStatus::NotPageFile) {
    error = "not a help or hypertext file";
    return std::nullopt;
  }
  // Any other failed reading still gives a text, the bytes in hexadecimal under the raw header.
  if (status != PageFileStatus::Ok) return rawText(bytes);
  std::string out = headerLine(kPageFileKind) + "\n";
  out += "colours " + std::to_string(file.textColour) + " " + std::to_string(file.backColour) +
         "\ntable";
  for (const uint8_t c : file.codeTable) out += " " + std::to_string(c);
  out += "\n";
  // A count or width the lines give is written "-", so that lines can be
  // added or changed without counting; only one that differs is kept.
  for (const auto& entry : file.index) {
    const auto lines = unpackPage(packedPage(bytes, entry), file.codeTable);
    const auto shown = [](size_t value, size_t derived) {
      return value == derived ? std::string("-") : std::to_string(value);
    };
    out += "page " + shown(entry.lineCount, lines.size()) + " " +
           shown(entry.width, pageWidthOf(lines)) + " " + entry.title + "\n";
    // The bar marks page text, so a line that is empty or begins with ";" or "page" is not taken
    // for a blank, a comment or a command when read back.
    for (const auto& line : lines) out += "|" + line + "\n";
  }
  // Only a file the kit writes back the same way is shown as pages.
  std::string ignored;
  // A title that begins with a space shows the need: the builder starts a title at its first word,
  // the space is lost and the comparison fails. std::equal gets both ends, so a difference in
  // length counts as well.
  const auto rebuilt = buildPageFile(out, ignored);
  if (!rebuilt || !std::equal(rebuilt->begin(), rebuilt->end(), bytes.begin(), bytes.end()))
    return rawText(bytes);
  return out;
}

std::optional<std::vector<uint8_t>> buildPageFile(std::string_view text, std::string& error) {
  const auto lines = splitLines(text);
  const std::span<const std::string_view> all(lines);
  const auto header = readHeader(text);
  if (header && header->kind != kPageFileKind) {
    error = lineError(1, "a \"" + header->kind + "\" text, not a page file");
    return std::nullopt;
  }
  if (header && header->variant == kRawVariant) return parseHexLines(all.subspan(1), 2, error);
  if (header && !header->variant.empty()) {
    error = lineError(1, "unknown page file form \"" + header->variant + "\"");
    return std::nullopt;
  }
  uint8_t textColour = 15;
  uint8_t backColour = 1;
  std::optional<PageCodeTable> table;
  std::vector<PageSource> pages;
  std::vector<std::pair<bool, bool>> automatic;  // line count, width
  std::vector<size_t> pageLines;                 // the line number of each "page" line
  for (size_t i = header ? 1 : 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const size_t n = i + 1;
    if (line.starts_with("|")) {
      if (pages.empty()) {
        error = lineError(n, "a page line before the first \"page\" line");
        return std::nullopt;
      }
      const std::string_view body = line.substr(1);
      if (body.size() > kPageLineChars || body.find(static_cast<char>(kPageLineEnd)) != body.npos) {
        error = lineError(n, "a page line holds at most 81 characters, none of them code 234");
        return std::nullopt;
      }
      pages.back().lines.emplace_back(body);
      continue;
    }
    const auto words = splitWords(line);
    if (words.empty() || line.starts_with(";")) continue;
    if (words[0] == "colours") {
      const auto f = words.size() == 3 ? parseByte(words[1]) : std::nullopt;
      const auto b = words.size() == 3 ? parseByte(words[2]) : std::nullopt;
      if (!f || !b) {
        error = lineError(n, "\"colours TEXT BACKGROUND\"");
        return std::nullopt;
      }
      textColour = *f;
      backColour = *b;
    } else if (words[0] == "table") {
      if (words.size() != 1 + kPageCodeTableChars) {
        error = lineError(n, "\"table\" and the fifteen character codes");
        return std::nullopt;
      }
      table.emplace();
      for (size_t k = 0; k < kPageCodeTableChars; ++k) {
        const auto c = parseByte(words[1 + k]);
        if (!c) {
          error = lineError(n, "a character code is 0 to 255");
          return std::nullopt;
        }
        (*table)[k] = *c;
      }
    } else if (words[0] == "page") {
      std::optional<uint8_t> count, width;
      if (words.size() < 4 || !parseNumberOrAuto(words[1], count) ||
          !parseNumberOrAuto(words[2], width)) {
        error = lineError(n, "\"page LINES WIDTH TITLE\" (\"-\" for what the lines give)");
        return std::nullopt;
      }
      if (pages.size() == kMaxPages) {
        error = lineError(n, "a page file holds at most 1500 pages");
        return std::nullopt;
      }
      // The title is the rest of the line after the two numbers.
      const size_t titleStart = static_cast<size_t>(words[3].data() - line.data());
      PageSource page;
      // words[3] is a view into line, so the pointer difference is its offset: 9 in "page - -
      // About this lesson". Cutting from line keeps the spaces between the title's words as typed.
      page.title = std::string(line.substr(titleStart));
      if (page.title.size() > kPageTitleChars) {
        error = lineError(n, "a title has at most 30 characters");
        return std::nullopt;
      }
      // A 0 only holds the place for "-": the page's lines are still to come, so the loop after
      // the reading fills it in.
      page.lineCount = count.value_or(0);
      page.width = width.value_or(0);
      pages.push_back(std::move(page));
      automatic.emplace_back(!count, !width);
      pageLines.push_back(n);
    } else {
      error = lineError(n, "expected \"colours\", \"table\", \"page\" or a page line after \"|\"");
      return std::nullopt;
    }
  }
  for (size_t k = 0; k < pages.size(); ++k) {
    PageSource& page = pages[k];
    if (automatic[k].first) page.lineCount = static_cast<uint8_t>(page.lines.size());
    if (automatic[k].second) page.width = static_cast<uint8_t>(pageWidthOf(page.lines));
    // The number of lines is tested itself because the cast to a byte can wrap: 260 lines would
    // give a count of 4. A count written by hand may differ from the lines but has to keep the
    // same limit.
    if (page.lines.size() > kMaxPageLines || page.lineCount > kMaxPageLines ||
        page.width > kMaxPageWidth) {
      error = lineError(pageLines[k],
                        "page " + page.title + ": at most 19 lines of at most 78 columns");
      return std::nullopt;
    }
  }
  // Without a "table" line the codes are chosen from all the pages, so this waits until the last
  // one is read. A given table is used as it stands, so a dumped text is packed with the codes of
  // its file.
  const PageCodeTable codes = table ? *table : chooseCodeTable(pages);
  for (size_t k = 0; k < pages.size(); ++k) {
    const PageSource& page = pages[k];
    // Packed here only to measure the size; writePageFile gets the unpacked pages and the same
    // codes.
    if (packPage(page.lines, codes).size() > kMaxPackedPageBytes) {
      error = lineError(pageLines[k], "page " + page.title + ": packed into more than 2000 bytes");
      return std::nullopt;
    }
  }
  return writePageFile(pages, codes, textColour, backColour);
}

}  // namespace lp
