// The text form of a screen file: screens as snapshot text or ANSI pictures.
#include "tools/lnkit/screen_format.h"

#include <algorithm>

#include "engine/screens/screen_file.h"
#include "platform/text/ansi_screen.h"
#include "platform/text/cp437.h"
#include "tools/lnkit/text_form.h"

namespace lp {

namespace {

// Converts screen files and single screen images to text and back. A dump reads the directory,
// unpacks each screen and writes it as a snapshot, then builds the result again and falls back to
// hexadecimal if the bytes differ. A build walks the lines with one running index: a name line,
// then parseOneScreen, which takes a snapshot or draws an ANSI picture and returns the index of
// the line after it. Indexes count from 0, while the line numbers in errors count from 1.
constexpr size_t kHexBytesPerLine = 32;

std::optional<uint8_t> hexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  return std::nullopt;
}

// The word itself is not compared, so callers test the start of the line first. One blank is
// dropped and further ones are kept, which lets a screen name hold blanks.
std::string_view restAfter(std::string_view line, std::string_view word) {
  line.remove_prefix(std::min(line.size(), word.size()));
  if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return line;
}

std::optional<std::vector<uint8_t>> buildRaw(std::span<const std::string_view> body,
                                             std::string& error) {
  return parseHexLines(body, 2, error);
}

// A screen as the headless run writes its snapshots (the kit does not link
// the headless front end).
std::string screenText(const TextScreen& screen) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "screen\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string chars;
    // The row is gathered as code page 437 bytes and converted as a whole, so a line can be longer
    // than 80 bytes though it holds 80 characters.
    for (int col = 1; col <= kScreenCols; ++col) chars += static_cast<char>(screen.ch(col, row));
    out += cp437ToUtf8(chars) + "\n";
  }
  out += "attributes\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      // The high half of the attribute comes first, so 0x1F is written as "1F" and a row has 160
      // digits.
      out += kDigits[screen.attr(col, row) >> 4];
      out += kDigits[screen.attr(col, row) & 0x0F];
    }
    out += "\n";
  }
  // The cursor line is the same for each screen, as the image has no cursor; parseScreenText steps
  // over it.
  return out + "cursor 1 1 off\nend\n";
}

// The lines of an "ansi" picture from line I on when no count is given: up
// to the next "name" line, so that lines can be added without counting.
size_t pictureLines(std::span<const std::string_view> lines, size_t i) {
  // Blank lines and lines starting with a semicolon count as part of the picture here. A picture
  // with a line of its own that starts with "name " needs a given count.
  size_t n = 0;
  while (i + n < lines.size() && !lines[i + n].starts_with("name ")) ++n;
  return n;
}

// One screen from line I on: "ansi" or "ansi N" and the lines of a picture,
// or the snapshot text. The line after it, or nothing (ERROR set).
std::optional<size_t> parseOneScreen(std::span<const std::string_view> lines, size_t i,
                                     TextScreen& screen, std::string& error) {
  if (i < lines.size() && lines[i].starts_with("ansi")) {
    const std::string_view countText = restAfter(lines[i], "ansi");
    std::optional<size_t> count;
    if (countText.empty()) {
      // The count starts after the "ansi" line, so it can be 0, which gives an empty picture.
      count = pictureLines(lines, i + 1);
    } else if (const auto given = parseByte(countText)) {
      count = *given;
    }
    // The sum is the index after the picture and may equal the number of lines, but not pass it:
    // with "ansi 10" at index 3, the picture takes 4 to 13 and the text needs at least 14 lines.
    if (!count || i + 1 + *count > lines.size()) {
      error = lineError(i + 1,
                        "\"ansi N\" is followed by N lines of the picture (N up to 255); "
                        "\"ansi\" alone by those up to the next \"name\" line");
      return std::nullopt;
    }
    // The picture as a DOS text file: lines ended by CR LF, the last one as given.
    std::string picture;
    // The line end goes before each line but the first, so 25 lines are joined by 24 line ends and
    // none follows the last.
    for (size_t n = 0; n < *count; ++n) {
      if (n > 0) picture += "\r\n";
      picture += lines[i + 1 + n];
    }
    // A new console for each picture keeps colours and cursor position from carrying over from the
    // one before.
    AnsiScreen console;
    drawAnsi(std::span(reinterpret_cast<const uint8_t*>(picture.data()), picture.size()), console);
    screen = console.screen;
    return i + 1 + *count;
  }
  // The snapshot rows are UTF-8 whatever the rest of the text is.
  std::string screenError;
  const auto used = parseScreenText(lines.subspan(i), screen, screenError);
  if (!used) {
    // The error gets the number of the screen's first line; the message itself names the row.
    error = lineError(i + 1, screenError);
    return std::nullopt;
  }
  // The count from parseScreenText is relative to the part it was given, so the start is added
  // back.
  return i + *used;
}

std::string rawText(std::span<const uint8_t> bytes) {
  return headerLine(kScreenFileKind, kRawVariant) + "\n" + hexLines(bytes);
}

}  // namespace

std::string hexLines(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % kHexBytesPerLine != 0) out += ' ';
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0x0F];
    // A line ends after 32 bytes or at the last byte, never twice at the same place: 40 bytes give
    // lines of 32 and 8, and 32 bytes give one. No bytes give an empty string.
    if (i % kHexBytesPerLine == kHexBytesPerLine - 1 || i + 1 == bytes.size()) out += '\n';
  }
  return out;
}

// Blank lines add nothing, but comment lines are not skipped, unlike between screens. The first
// bad word ends the reading.
std::optional<std::vector<uint8_t>> parseHexLines(std::span<const std::string_view> lines,
                                                  size_t firstLineNumber, std::string& error) {
  std::vector<uint8_t> out;
  for (size_t n = 0; n < lines.size(); ++n) {
    for (std::string_view word : splitWords(lines[n])) {
      // Pairs may run together, so "0353" and "03 53" mean the same, but a blank inside a pair, as
      // in "0 3", leaves odd words and is refused.
      if (word.size() % 2 != 0) {
        error = lineError(firstLineNumber + n, "hexadecimal bytes come in pairs of digits");
        return std::nullopt;
      }
      for (size_t i = 0; i < word.size(); i += 2) {
        const auto hi = hexDigit(word[i]);
        const auto lo = hexDigit(word[i + 1]);
        if (!hi || !lo) {
          error = lineError(firstLineNumber + n,
                            "not a hexadecimal byte: " + std::string(word.substr(i, 2)));
          return std::nullopt;
        }
        out.push_back(static_cast<uint8_t>((*hi << 4) | *lo));
      }
    }
  }
  return out;
}

// The screen is filled while the rows are read, so after a failure it may hold some of the new
// rows; callers should use it only when a count comes back.
std::optional<size_t> parseScreenText(std::span<const std::string_view> lines, TextScreen& screen,
                                      std::string& error) {
  constexpr size_t kRows = kScreenRows;
  // "screen", the rows, "attributes", the rows, then "end" after an optional cursor line.
  if (lines.size() < 2 * kRows + 3 || lines[0] != "screen" || lines[kRows + 1] != "attributes") {
    error = "a screen is \"screen\", 25 lines, \"attributes\", 25 lines and \"end\"";
    return std::nullopt;
  }
  for (size_t r = 0; r < kRows; ++r) {
    const std::string_view text = lines[1 + r];
    size_t pos = 0;
    int col = 1;
    // Columns count characters, not bytes, since decodeUtf8 moves the position by a whole
    // character.
    while (pos < text.size() && col <= kScreenCols) {
      const char32_t ch = decodeUtf8(text, pos);
      const auto code = unicodeToCp437(ch);
      if (!code) {
        error = "row " + std::to_string(r + 1) + ": a character outside code page 437";
        return std::nullopt;
      }
      // Characters stand at the even bytes of the image, each followed by its attribute, hence the
      // doubled cell index.
      screen.bytes[static_cast<size_t>(2 * TextScreen::cellIndex(col, static_cast<int>(r) + 1))] =
          *code;
      ++col;
    }
    // Both tests are needed: a row of 79 characters stops with the column at 80, and one of 81
    // stops at column 81 with text left over.
    if (col != kScreenCols + 1 || pos != text.size()) {
      error = "row " + std::to_string(r + 1) + ": a row holds exactly 80 characters";
      return std::nullopt;
    }
    const std::string_view hex = lines[kRows + 2 + r];
    // The length is settled before the digits are indexed; column 80 reads digits 158 and 159.
    if (hex.size() != 2 * static_cast<size_t>(kScreenCols)) {
      error = "attribute row " + std::to_string(r + 1) + ": 160 hexadecimal digits";
      return std::nullopt;
    }
    for (int c = 1; c <= kScreenCols; ++c) {
      const auto hi = hexDigit(hex[static_cast<size_t>(2 * c - 2)]);
      const auto lo = hexDigit(hex[static_cast<size_t>(2 * c - 1)]);
      if (!hi || !lo) {
        error = "attribute row " + std::to_string(r + 1) + ": not hexadecimal";
        return std::nullopt;
      }
      screen.setAttr(c, static_cast<int>(r) + 1, static_cast<uint8_t>((*hi << 4) | *lo));
    }
  }
  // This is index 52, which the length test above guarantees. Once a cursor line is skipped, the
  // next index has to be tested again.
  size_t next = 2 * kRows + 2;
  if (lines[next].starts_with("cursor")) ++next;
  if (next >= lines.size() || lines[next] != "end") {
    error = "a screen ends with \"end\"";
    return std::nullopt;
  }
  return next + 1;
}

// The size test comes first, so shorter input is refused before its bytes are read. The third and
// fourth bytes are accepted in two pairs, 04 with R or C with R.
bool holdsScreenFile(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && bytes[0] == 0x03 && bytes[1] == 'S' &&
         ((bytes[2] == 0x04 && bytes[3] == 'R') || (bytes[2] == 'C' && bytes[3] == 'R'));
}

std::optional<std::string> dumpScreenFile(std::span<const uint8_t> bytes, std::string& error) {
  std::vector<ScreenFileEntry> entries;
  const ScreenFileStatus status = readScreenDirectory(bytes, entries);
  if (status == ScreenFileStatus::OldFormat) {
    error = "a screen file of the older format, which the player refuses";
    return std::nullopt;
  }
  if (status == ScreenFileStatus::NotScreenFile) {
    error = "not a screen file";
    return std::nullopt;
  }
  // Other directory failures still give a dump, as hexadecimal, so the bytes are kept.
  if (status != ScreenFileStatus::Ok) return rawText(bytes);
  std::string out = headerLine(kScreenFileKind) + "\n";
  for (const auto& entry : entries) {
    PackedScreen packed;
    ScreenImage image{};
    // One screen that cannot be found or decoded turns the whole file to hexadecimal, not just
    // that screen.
    if (findStoredScreen(bytes, entry.name, packed) != ScreenFileStatus::Ok ||
        !decodeScreenImage(packed.bytes, packed.split, image))
      return rawText(bytes);
    TextScreen screen;
    screen.bytes = image;
    out += "name " + entry.name + "\n";
    out += screenText(screen);
  }
  // Only a file the kit writes back the same way is shown as screens.
  std::string ignored;
  // A failed rebuild, such as one refused for a name that is too long, is no error for the dump,
  // so its message is dropped and the raw form is used.
  const auto rebuilt = buildScreenFile(out, ignored);
  if (!rebuilt || !std::equal(rebuilt->begin(), rebuilt->end(), bytes.begin(), bytes.end()))
    return rawText(bytes);
  return out;
}

std::optional<std::vector<uint8_t>> buildScreenFile(std::string_view text, std::string& error) {
  const auto lines = splitLines(text);
  const auto header = readHeader(text);
  if (header && header->kind != kScreenFileKind) {
    error = lineError(1, "a \"" + header->kind + "\" text, not a screen file");
    return std::nullopt;
  }
  const std::span<const std::string_view> all(lines);
  // The raw form is taken before the test for unknown variants, which would otherwise refuse it.
  if (header && header->variant == kRawVariant) return buildRaw(all.subspan(1), error);
  if (header && !header->variant.empty()) {
    error = lineError(1, "unknown screen file form \"" + header->variant + "\"");
    return std::nullopt;
  }
  std::vector<StoredScreen> screens;
  // The header is optional: a text without one is read as screens from its first line.
  size_t i = header ? 1 : 0;
  while (i < lines.size()) {
    const std::string_view line = lines[i];
    // Blank and comment lines may stand before a name line, but not between it and its screen,
    // where parseOneScreen expects the screen at once.
    if (line.empty() || line.starts_with(";")) {
      ++i;
      continue;
    }
    if (!line.starts_with("name ")) {
      error = lineError(i + 1, "expected \"name NAME\" before each screen");
      return std::nullopt;
    }
    StoredScreen stored;
    stored.name = std::string(restAfter(line, "name"));
    if (stored.name.size() > kScreenNameChars) {
      error = lineError(i + 1, "a screen name has at most 20 characters");
      return std::nullopt;
    }
    // Tested before the screen is read: with 250 stored, the next name line is refused.
    if (screens.size() == kMaxScreenEntries) {
      error = lineError(i + 1, "a screen file holds at most 250 screens");
      return std::nullopt;
    }
    ++i;
    TextScreen screen;
    const auto next = parseOneScreen(all, i, screen, error);
    if (!next) return std::nullopt;
    i = *next;
    const ScreenImage image = screen.bytes;
    stored.packed = packScreenImage(image);
    // The size is known only after packing, so this error names the screen instead of a line.
    if (stored.packed.bytes.size() > kMaxPackedScreenBytes) {
      error = "screen " + stored.name + ": packed into more than 6000 bytes";
      return std::nullopt;
    }
    screens.push_back(std::move(stored));
  }
  return writeScreenFile(screens);
}

bool holdsScreenImage(std::span<const uint8_t> bytes) {
  // Any 4000 bytes are a screen image: only the name tells.
  (void)bytes;
  return false;
}

std::optional<std::string> dumpScreenImage(std::span<const uint8_t> bytes, std::string& error) {
  // A wrong size is an error here, with no hexadecimal form to fall back on. The test must come
  // before the copy, which has no bound of its own.
  if (bytes.size() != static_cast<size_t>(kScreenBytes)) {
    error = "a screen image is " + std::to_string(kScreenBytes) + " bytes, not " +
            std::to_string(bytes.size());
    return std::nullopt;
  }
  TextScreen screen;
  std::copy(bytes.begin(), bytes.end(), screen.bytes.begin());
  return headerLine(kScreenImageKind) + "\n" + screenText(screen);
}

std::optional<std::vector<uint8_t>> buildScreenImage(std::string_view text, std::string& error) {
  const auto lines = splitLines(text);
  const auto header = readHeader(text);
  if (header && header->kind != kScreenImageKind) {
    error = lineError(1, "a \"" + header->kind + "\" text, not a screen image");
    return std::nullopt;
  }
  const std::span<const std::string_view> all(lines);
  size_t i = header ? 1 : 0;
  while (i < lines.size() && (lines[i].empty() || lines[i].starts_with(";"))) ++i;
  TextScreen screen;
  // If just blank or comment lines were found, the index is at the end and parseScreenText refuses
  // the empty rest.
  const auto next = parseOneScreen(all, i, screen, error);
  if (!next) return std::nullopt;
  // After a snapshot or a counted picture, only blank and comment lines may follow. A picture
  // without a count has already taken the lines up to the next name line.
  for (size_t n = *next; n < lines.size(); ++n) {
    if (!lines[n].empty() && !lines[n].starts_with(";")) {
      error = lineError(n + 1, "a screen image holds one screen");
      return std::nullopt;
    }
  }
  return std::vector<uint8_t>(screen.bytes.begin(), screen.bytes.end());
}

}  // namespace lp
