// The input script of a headless run: blank-separated tokens, each one key,
// mouse action, wait or snapshot, read from --keys or --keys-file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct ScriptStep {
  enum class Kind {
    Key,         // code
    Typed,       // code: a character of a quoted text, its code page 437 code
    Break,       // Ctrl-Break
    Click,       // left button pressed and released at col/row
    RightClick,  // the same with the right button
    Press,       // left button pressed and held at col/row
    Release,     // every held button released
    Move,        // code 128..131: one cell up, down, left or right
    Wait,        // waitMs of the program's clock without input
    Snap,        // a snapshot of the screen
  };
  Kind kind = Kind::Key;
  int code = 0;
  int col = 0;
  int row = 0;
  int64_t waitMs = 0;
  bool operator==(const ScriptStep&) const = default;
};

enum class ScriptSource {
  Argument,  // --keys: one string
  File,      // --keys-file: "#" to the end of a line is a comment outside quotes
};

// The steps of SCRIPT in order, or nothing with ERROR naming the bad token
// (and its line, for a file).
std::optional<std::vector<ScriptStep>> parseInputScript(std::string_view script,
                                                        ScriptSource source, std::string& error);

}  // namespace lp
