// Helpers shared by the kit's text forms: lines, words, numbers and the
// header line that names a text form's kind.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

// Lines split at LF, a CR before it dropped; an empty tail after the last
// line break is no line.
std::vector<std::string_view> splitLines(std::string_view text);

// The first line of every text form the kit writes: "; lnkit KIND VARIANT".
std::string headerLine(std::string_view kind, std::string_view variant = {});

struct Header {
  std::string kind;
  std::string variant;  // empty when the header names none
  std::string setting;  // a third word some kinds take ("offsets=1,2"), or empty
};
// The header of TEXT, if its first line is one.
std::optional<Header> readHeader(std::string_view text);

// A decimal number 0..255 with nothing else in WORD.
std::optional<uint8_t> parseByte(std::string_view word);

// The words of LINE, split at spaces and tabs.
std::vector<std::string_view> splitWords(std::string_view line);

// Bytes as upper-case hexadecimal pairs separated by blanks, appended to OUT.
void appendHex(std::string& out, std::span<const uint8_t> bytes);
// One hexadecimal pair (either case) with nothing else in WORD.
std::optional<uint8_t> parseHexByte(std::string_view word);

// "line N: WHAT"
std::string lineError(size_t lineNumber, std::string_view what);

// What a reader says of one line: nothing, or what is wrong with it.
using LineProblem = std::optional<std::string>;
using LineReader =
    std::function<LineProblem(std::string_view line, std::span<const std::string_view> words)>;
// Hands READ each line of TEXT that is neither blank nor a ";" comment, with
// its words. The first problem stops it: false, and ERROR "line N: PROBLEM".
bool readFieldLines(std::string_view text, std::string& error, const LineReader& read);

}  // namespace lp
