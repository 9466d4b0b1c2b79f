// The command table: each script command letter with the command set it
// needs, whether Virtual Mode refuses it, and its handler. The engine owns
// the rows of its own commands; the lesson player's main routine assembles
// the whole table from them and the rows of the lesson features.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lp {

struct EngineContext;
struct EngineState;

enum class CommandCondition {
  Always,
  NotWhenReduced,
  OnlyExtended,
  OnlyExtendedOrReduced,
  OnlyAdvanced,
};

using CommandHandler = void (*)(EngineContext&);

struct SubCommand;
using SubCommands = std::span<const SubCommand> (*)();

// A letter an argument takes where the handler reads a letter and not a
// sub-command of its own (the direction of "#SS,U", the slide of
// "#SK,R,L"): the handler looks its letter up in rows of these and lnkit
// check reads the same rows. VALUE is what the letter means to the handler.
template <class Value>
struct ArgumentLetter {
  char letter;
  Value value;
};

// The value of the row of ROWS for LETTER, or null.
template <class Rows>
constexpr auto findArgumentLetter(const Rows& rows, char letter)
    -> decltype(&std::begin(rows)->value) {
  for (const auto& row : rows) {
    if (row.letter == letter) return &row.value;
  }
  return nullptr;
}

template <const auto& rows>
inline constexpr auto kLettersOfRows = [] {
  std::array<char, std::size(rows)> letters{};
  for (size_t k = 0; k < letters.size(); ++k) letters[k] = rows[k].letter;
  return letters;
}();

// The letters of ROWS, as lnkit check reads them.
template <const auto& rows>
inline constexpr std::string_view kLettersOf{kLettersOfRows<rows>.data(),
                                             kLettersOfRows<rows>.size()};

// One letter argument a sub-command takes, in the order it takes them right
// after its sub-letter. AFTER_NUMBER: a number comes first, and the letter
// with all that follows it may be left out ("#SK,V,n[,T,name]").
struct LetterArgument {
  std::string_view what;
  std::string_view letters;
  bool afterNumber = false;
};
using LetterArguments = std::span<const LetterArgument> (*)();

// One sub-letter of a command that has them ("#EF", "#JJ"...) and what runs
// it: the handler's dispatch and lnkit check read the same rows. CONDITION is
// the command set it needs beyond its command's own ("#QR" only with the full
// set); without it the dispatch ignores the sub-command. NEXT gives the rows
// of a second sub-letter after the comma ("#QM,A"), when RUN takes one;
// LETTERS the letter arguments RUN takes.
struct SubCommand {
  char letter;
  CommandHandler run;
  CommandCondition condition = CommandCondition::Always;
  SubCommands next = nullptr;
  LetterArguments letters = nullptr;
};

// ROWS as the span the rows' readers take.
template <const auto& rows>
std::span<const std::remove_cvref_t<decltype(rows[0])>> rowsOf() {
  return rows;
}

// Runs the row of SUBCOMMANDS for LETTER when the lesson's command sets
// enable it; a letter without a row, or outside the sets, does nothing.
void runSubCommand(EngineContext& ctx, std::span<const SubCommand> subCommands, char letter);

// The same, for the commands that leave the text colours as they found them
// whatever their row drew in.
void runSubCommandKeepingColours(EngineContext& ctx, std::span<const SubCommand> subCommands,
                                 char letter);

struct CommandEntry {
  char letter;
  CommandCondition condition;
  bool refusedInVirtualMode;
  CommandHandler handler;
  // The sub-letters the command acts on, when its first argument character
  // is one; null for a command without them.
  SubCommands subCommands = nullptr;
};

inline constexpr bool kRefusedInVirtualMode = true;
inline constexpr bool kAllowedInVirtualMode = false;

using CommandTable = std::vector<CommandEntry>;

// The rows of the commands the engine itself runs.
std::span<const CommandEntry> engineCommands();

// The entry for LETTER (compared exactly: capitals only), or nothing.
const CommandEntry* findCommand(const CommandTable& table, char letter);

// Whether the command sets of the running lesson enable CONDITION.
bool commandEnabled(const EngineState& s, CommandCondition condition);

}  // namespace lp
