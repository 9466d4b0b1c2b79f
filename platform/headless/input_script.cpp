// The input script's tokenizer: key names, quoted text in UTF-8 turned into
// code page 437 codes, mouse actions, waits and snapshots.
#include "platform/headless/input_script.h"

#include <cctype>

#include "platform/key_codes.h"
#include "platform/screen/text_screen.h"
#include "platform/text/cp437.h"

namespace lp {

namespace {

// Turns the text of an input script into a flat list of steps. parseInputScript cuts the text into
// tokens and counts lines for its messages; a quoted text goes to textKeys, any other token to
// bareToken. Both append to the same list and return a reason, which is empty when the token is
// good. The first bad token ends the parse, and the steps gathered before it are dropped with it.
struct NamedKey {
  std::string_view name;
  int code;
};

// Each name is compared whole and without regard to case, so the order of the table does not
// matter.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", keys::kEnter},         {"Esc", keys::kEsc},          {"Tab", keys::kTab},
    {"Backspace", keys::kBackspace}, {"Space", keys::kSpace},      {"Up", keys::kUp},
    {"Down", keys::kDown},           {"Left", keys::kLeft},        {"Right", keys::kRight},
    {"Home", keys::kHome},           {"End", keys::kEnd},          {"PgUp", keys::kPgUp},
    {"PgDn", keys::kPgDn},           {"Ins", keys::kIns},          {"Del", keys::kDel},
    {"Ctrl-Home", keys::kCtrlHome},  {"Ctrl-End", keys::kCtrlEnd},
};

struct NamedMove {
  std::string_view name;
  int code;
};

constexpr NamedMove kMoves[] = {
    {"mouse:up", keys::kMouseUp},
    {"mouse:down", keys::kMouseDown},
    {"mouse:left", keys::kMouseLeft},
    {"mouse:right", keys::kMouseRight},
};

// A wait's length is capped so that the clock can never overflow.
constexpr int64_t kMaxWaitMs = int64_t{1} << 40;

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative; hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool startsWithName(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && sameName(text.substr(0, prefix.size()), prefix);
}

// Digits only: no sign, no blanks, not empty; leading zeros pass. The limit is tested after each
// digit, so the value is at most max before the next multiplication and max * 10 + 9 has to fit in
// 64 bits. With a limit of 255, "256" goes 2, 25, 256 and is refused.
std::optional<int64_t> parseDecimal(std::string_view text, int64_t max) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > max) return std::nullopt;
  }
  return value;
}

// The maximum is an int, so a value that passes the limit fits the cast.
std::optional<int> parseInt(std::string_view text, int min, int max) {
  std::optional<int64_t> value = parseDecimal(text, max);
  if (!value || *value < min) return std::nullopt;
  return static_cast<int>(*value);
}

bool isLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// One bare (unquoted) token as steps; an empty reason on success.
std::string bareToken(std::string_view token, std::vector<ScriptStep>& steps) {
  using Kind = ScriptStep::Kind;
  for (const NamedKey& key : kNamedKeys) {
    if (sameName(token, key.name)) {
      steps.push_back({.kind = Kind::Key, .code = key.code});
      return "";
    }
  }
  for (const NamedMove& move : kMoves) {
    if (sameName(token, move.name)) {
      steps.push_back({.kind = Kind::Move, .code = move.code});
      return "";
    }
  }
  if (sameName(token, "snap")) {
    steps.push_back({.kind = Kind::Snap});
    return "";
  }
  if (sameName(token, "release")) {
    steps.push_back({.kind = Kind::Release});
    return "";
  }
  if (sameName(token, "Ctrl-Break")) {
    steps.push_back({.kind = Kind::Break});
    return "";
  }
  // The exact length lets just one letter follow the prefix: "Ctrl-AB" is refused, not read as
  // Ctrl-A.
  if (token.size() == 6 && startsWithName(token, "Ctrl-") && isLetter(token[5])) {
    steps.push_back({.kind = Kind::Key, .code = keys::ctrlLetter(token[5])});
    return "";
  }
  if (token.size() == 5 && startsWithName(token, "Alt-") && isLetter(token[4])) {
    steps.push_back({.kind = Kind::Key, .code = keys::altLetter(token[4])});
    return "";
  }
  if (token.size() >= 2 && (token[0] == 'F' || token[0] == 'f')) {
    // F1 to F10 are taken as consecutive codes, so "F3" gives kF1 + 2. "F11" fails the range,
    // falls through the tests below and ends as an unknown name.
    if (std::optional<int> n = parseInt(token.substr(1), 1, 10)) {
      steps.push_back({.kind = Kind::Key, .code = keys::kF1 + *n - 1});
      return "";
    }
  }
  if (startsWithName(token, "key:")) {
    // From here on a known prefix settles what the token is, so a bad value gets its own reason
    // instead of the general one at the end.
    std::optional<int> code = parseInt(token.substr(4), 0, 255);
    if (!code) return "a key code is a number from 0 to 255";
    steps.push_back({.kind = Kind::Key, .code = *code});
    return "";
  }
  if (startsWithName(token, "wait:")) {
    std::optional<int64_t> ms = parseDecimal(token.substr(5), kMaxWaitMs);
    if (!ms) return "a wait is a whole number of milliseconds";
    steps.push_back({.kind = Kind::Wait, .waitMs = *ms});
    return "";
  }
  struct Placed {
    std::string_view prefix;
    Kind kind;
  };
  constexpr Placed kPlaced[] = {
      {"click:", Kind::Click}, {"rclick:", Kind::RightClick}, {"press:", Kind::Press}};
  for (const Placed& placed : kPlaced) {
    if (!startsWithName(token, placed.prefix)) continue;
    // For "click:10,5" this is "10,5": the comma at index 2 splits it into column 10 and row 5. No
    // blank may stand around the comma, since a blank ends the token.
    std::string_view where = token.substr(placed.prefix.size());
    const size_t comma = where.find(',');
    if (comma == std::string_view::npos) return "a position is COLUMN,ROW";
    std::optional<int> col = parseInt(where.substr(0, comma), 1, kScreenCols);
    std::optional<int> row = parseInt(where.substr(comma + 1), 1, kScreenRows);
    if (!col || !row) return "a position is COLUMN,ROW within 1..80 and 1..25";
    steps.push_back({.kind = placed.kind, .col = *col, .row = *row});
    return "";
  }
  return "not a key name or action";
}

// The characters of a quoted text (escapes already resolved) as key steps.
std::string textKeys(std::string_view utf8, std::vector<ScriptStep>& steps) {
  size_t pos = 0;
  while (pos < utf8.size()) {
    // decodeUtf8 moves pos past the character it reads; the loop has no other advance.
    const char32_t ch = decodeUtf8(utf8, pos);
    std::optional<uint8_t> code = unicodeToCp437(ch);
    // Characters before this one have already been appended, so a caller must discard the list on
    // failure.
    if (!code) return "a character without a code page 437 form";
    steps.push_back({.kind = ScriptStep::Kind::Typed, .code = *code});
  }
  return "";
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// A script with nothing but blanks or comments is valid and gives an empty list. The error text is
// written only on failure.
std::optional<std::vector<ScriptStep>> parseInputScript(std::string_view script,
                                                        ScriptSource source, std::string& error) {
  const bool comments = source == ScriptSource::File;
  std::vector<ScriptStep> steps;
  int line = 1;
  size_t pos = 0;
  auto fail = [&](std::string_view token, std::string_view reason) {
    error = "input script";
    if (source == ScriptSource::File) error += ", line " + std::to_string(line);
    error += ": bad token " + std::string(token) + " (" + std::string(reason) + ")";
    return std::nullopt;
  };

  while (pos < script.size()) {
    const char c = script[pos];
    // The single place where lines are counted. Comments, quoted texts and bare tokens all stop in
    // front of a newline, so each one passes here once and a message names the line of its token.
    if (c == '\n') ++line;
    if (isBlank(c)) {
      ++pos;
      continue;
    }
    if (comments && c == '#') {
      while (pos < script.size() && script[pos] != '\n') ++pos;
      continue;
    }
    const size_t start = pos;
    if (c == '"') {
      // The text with its escapes resolved; the token shown in a message is cut from the script as
      // written.
      std::string text;
      bool closed = false;
      for (++pos; pos < script.size(); ++pos) {
        const char q = script[pos];
        if (q == '\n') break;
        if (q == '"') {
          closed = true;
          ++pos;
          break;
        }
        // Only \" and \\ are escapes, so a DOS path such as "C:\LESSON" types as written.
        if (q == '\\' && pos + 1 < script.size() &&
            (script[pos + 1] == '"' || script[pos + 1] == '\\')) {
          // Skips the backslash, so the push below takes the character after it: a\"b types a"b. A
          // text that ends in a backslash must double it, or its closing quote is taken as an
          // escaped one.
          ++pos;
        }
        text.push_back(script[pos]);
      }
      std::string_view token = script.substr(start, pos - start);
      if (!closed) return fail(token, "the closing quote is missing on its line");
      // Refuses a token glued to the quote, such as "ab"Enter. In a file a comment may follow
      // directly.
      if (pos < script.size() && !isBlank(script[pos]) && !(comments && script[pos] == '#')) {
        return fail(token, "a blank must follow the closing quote");
      }
      if (std::string reason = textKeys(text, steps); !reason.empty()) return fail(token, reason);
      continue;
    }
    // In a file "#" also ends a bare token; in an argument it is an ordinary character of the
    // token.
    while (pos < script.size() && !isBlank(script[pos]) && !(comments && script[pos] == '#')) {
      ++pos;
    }
    std::string_view token = script.substr(start, pos - start);
    if (std::string reason = bareToken(token, steps); !reason.empty()) return fail(token, reason);
  }
  return steps;
}

}  // namespace lp
